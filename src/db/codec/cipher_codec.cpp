/*
 * Keeps one connection's key and derives its page cipher lazily: set_key only stores the key, and
 * cipher() pays for the derivation on the first call that needs it. verify_key takes the cipher
 * from there too, so checking the key and coding pages share one derivation. File access goes to
 * the underlying handle and therefore sees the stored bytes.
 */
#include "db/codec/cipher_codec.h"

#include <openssl/rand.h>

#include <cstring>

#include "db/codec/sqlite_checksums.h"

namespace vellicor::dbcodec {

CipherCodec::CipherCodec(const CipherParams& params, sqlite3_file* main_file)
    : params_(params),
      main_(main_file),
      scratch_(static_cast<std::size_t>(params.page_size + kWalFrameHeaderSize + 8)),
      scratch2_(static_cast<std::size_t>(params.page_size + kWalFrameHeaderSize + 8)),
      wal_page_stored_(static_cast<std::size_t>(params.page_size)),
      wal_page_plain_(static_cast<std::size_t>(params.page_size)) {}

void CipherCodec::remember_wal_page(std::uint32_t pgno, const unsigned char* stored, const unsigned char* plain) {
  wal_page_pgno_ = pgno;
  std::memcpy(wal_page_stored_.data(), stored, wal_page_stored_.size());
  std::memcpy(wal_page_plain_.data(), plain, wal_page_plain_.size());
}

const unsigned char* CipherCodec::stored_copy_of(std::uint32_t pgno, const unsigned char* plain) const {
  // Page number 0 marks an empty memory, so it is refused before the zero-filled buffers could
  // match.
  if (pgno == 0 || pgno != wal_page_pgno_) return nullptr;
  if (std::memcmp(plain, wal_page_plain_.data(), wal_page_plain_.size()) != 0) return nullptr;
  return wal_page_stored_.data();
}

std::string CipherCodec::set_key(std::string_view value) {
  auto key = value.empty() ? nullptr : std::make_unique<CipherKey>(value);
  // With a cipher in use, repeating the same key is accepted as a no-op, while an empty value
  // counts as a change.
  if (cipher_) {
    if (key && key_ && *key == *key_) return {};
    return "the key of an open encrypted database cannot be changed";
  }
  key_ = std::move(key);
  return {};
}

int CipherCodec::cipher(PageCipher** out) {
  if (!cipher_) {
    unsigned char salt[kSaltSize];
    sqlite3_int64 size = 0;
    int rc = main_->pMethods->xFileSize(main_, &size);
    if (rc != SQLITE_OK) return rc;
    if (size >= static_cast<sqlite3_int64>(kSaltSize)) {
      rc = main_->pMethods->xRead(main_, salt, kSaltSize, 0);
      if (rc != SQLITE_OK) return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_READ : rc;
    } else if (RAND_bytes(salt, kSaltSize) != 1) {
      return SQLITE_IOERR;
    }
    // key_ is dereferenced unchecked, so callers test keyed() first, as verify_key does.
    cipher_ = PageCipher::derive(params_, *key_, salt);
    if (!cipher_) return SQLITE_IOERR;
  }
  *out = cipher_.get();
  return SQLITE_OK;
}

int CipherCodec::verify_key() {
  if (verified_ || !keyed()) return SQLITE_OK;
  sqlite3_int64 size = 0;
  int rc = main_->pMethods->xFileSize(main_, &size);
  if (rc != SQLITE_OK) return rc;
  // verified_ stays false here, so a later call checks again once page 1 exists.
  if (size < params_.page_size) return SQLITE_OK;
  PageCipher* c = nullptr;
  rc = cipher(&c);
  if (rc != SQLITE_OK) return rc;
  // Overwrites both scratch buffers, so callers fill them only after this call.
  rc = main_->pMethods->xRead(main_, scratch_.data(), params_.page_size, 0);
  if (rc != SQLITE_OK) return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_READ : rc;
  if (!c->decrypt(1, scratch_.data(), scratch2_.data())) return SQLITE_NOTADB;
  verified_ = true;
  return SQLITE_OK;
}

}  // namespace vellicor::dbcodec
