#include "db/codec/cipher_codec.h"

#include <openssl/rand.h>

namespace vellicor::dbcodec {

namespace {
constexpr int kFrameHeaderSize = 24;
}

CipherCodec::CipherCodec(const CipherParams& params, sqlite3_file* main_file)
    : params_(params),
      main_(main_file),
      scratch_(static_cast<std::size_t>(params.page_size + kFrameHeaderSize + 8)),
      scratch2_(static_cast<std::size_t>(params.page_size + kFrameHeaderSize + 8)) {}

std::string CipherCodec::set_key(std::string_view value) {
  auto key = value.empty() ? nullptr : std::make_unique<CipherKey>(value);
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
  if (size < params_.page_size) return SQLITE_OK;
  PageCipher* c = nullptr;
  rc = cipher(&c);
  if (rc != SQLITE_OK) return rc;
  rc = main_->pMethods->xRead(main_, scratch_.data(), params_.page_size, 0);
  if (rc != SQLITE_OK) return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_READ : rc;
  if (!c->decrypt(1, scratch_.data(), scratch2_.data())) return SQLITE_NOTADB;
  verified_ = true;
  return SQLITE_OK;
}

}  // namespace vellicor::dbcodec
