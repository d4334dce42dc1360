#include <cstdlib>
#include <cstring>
#include <string>

#include "db/codec/cipher_file.h"

namespace vellicor::dbcodec {
namespace {

constexpr char kSqliteMagic[] = "SQLite format 3";  // 16 bytes with its NUL

bool all_zero(const unsigned char* p, int n) {
  for (int i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

// The database header SQLite reads when it opens the file, before any key
// can be given: it carries the cipher's page size and reserve so that a new
// database is created with that geometry and an existing one is read with it.
void synthetic_header(const CipherParams& params, unsigned char* buf, int amt) {
  unsigned char header[100] = {};
  std::memcpy(header, kSqliteMagic, sizeof kSqliteMagic);
  header[16] = static_cast<unsigned char>((params.page_size >> 8) & 0xff);
  header[17] = static_cast<unsigned char>((params.page_size >> 16) & 0xff);
  header[18] = 1;
  header[19] = 1;
  header[20] = static_cast<unsigned char>(params.reserve);
  header[21] = 64;
  header[22] = 32;
  header[23] = 32;
  std::memcpy(buf, header, static_cast<std::size_t>(amt < 100 ? amt : 100));
  if (amt > 100) std::memset(buf + 100, 0, static_cast<std::size_t>(amt - 100));
}

int set_pragma_error(char** args, const char* message) {
  args[0] = sqlite3_mprintf("%s", message);
  return SQLITE_ERROR;
}

}  // namespace

int main_read(CipherFile* f, void* out, int amt, sqlite3_int64 off) {
  const CipherParams& params = f->codec->params();
  const int page = params.page_size;
  auto* buf = static_cast<unsigned char*>(out);
  if (!f->encrypting()) {
    int rc = real_read(f, out, amt, off);
    // The header read at open: a plain SQLite file answers for itself; an
    // empty or encrypted one gets the cipher geometry.
    if (off == 0 && amt < page && amt >= static_cast<int>(sizeof kSqliteMagic) &&
        (rc == SQLITE_IOERR_SHORT_READ ||
         (rc == SQLITE_OK && std::memcmp(buf, kSqliteMagic, sizeof kSqliteMagic) != 0))) {
      synthetic_header(params, buf, amt);
      return SQLITE_OK;
    }
    return rc;
  }

  CipherCodec& codec = *f->codec;
  PageCipher* cipher = nullptr;
  int rc = codec.cipher(&cipher);
  if (rc != SQLITE_OK) return rc;
  const sqlite3_int64 in_page = off % page;
  if (in_page + amt > page) return SQLITE_IOERR_READ;
  const auto pgno = static_cast<std::uint32_t>(off / page + 1);
  unsigned char* stored = codec.scratch();
  rc = real_read(f, stored, page, off - in_page);
  if (rc == SQLITE_IOERR_SHORT_READ) {
    std::memset(buf, 0, static_cast<std::size_t>(amt));
    return rc;
  }
  if (rc != SQLITE_OK) return rc;
  unsigned char* plain = (amt == page) ? buf : codec.scratch2();
  if (!cipher->decrypt(pgno, stored, plain)) {
    // A page that was never written (a hole) reads as zeros, as in SQLCipher.
    if (all_zero(stored, page)) {
      std::memset(buf, 0, static_cast<std::size_t>(amt));
      return SQLITE_OK;
    }
    return (pgno == 1 || !codec.verified()) ? SQLITE_NOTADB : SQLITE_CORRUPT;
  }
  if (pgno == 1) codec.mark_verified();
  if (plain != buf) std::memcpy(buf, plain + in_page, static_cast<std::size_t>(amt));
  return SQLITE_OK;
}

int main_write(CipherFile* f, const void* in, int amt, sqlite3_int64 off) {
  if (!f->encrypting()) return real_write(f, in, amt, off);
  CipherCodec& codec = *f->codec;
  const CipherParams& params = codec.params();
  const int page = params.page_size;
  const auto* buf = static_cast<const unsigned char*>(in);
  // Only whole pages of the cipher's geometry can be encrypted.
  if (amt != page || off % page != 0) return SQLITE_IOERR_WRITE;
  const auto pgno = static_cast<std::uint32_t>(off / page + 1);
  if (pgno == 1) {
    const int header_page_size = (buf[16] << 8) | (buf[17] << 16);
    if (header_page_size != page || buf[20] != params.reserve) return SQLITE_IOERR_WRITE;
  }
  PageCipher* cipher = nullptr;
  int rc = codec.cipher(&cipher);
  if (rc != SQLITE_OK) return rc;
  const unsigned char* stored = codec.stored_copy_of(pgno, buf);
  if (stored == nullptr) {
    unsigned char* encrypted = codec.scratch();
    if (!cipher->encrypt(pgno, buf, encrypted)) return SQLITE_IOERR_WRITE;
    stored = encrypted;
  }
  rc = real_write(f, stored, page, off);
  if (rc == SQLITE_OK && pgno == 1) codec.mark_verified();
  return rc;
}

int main_file_control(CipherFile* f, int op, void* arg) {
  if (op == SQLITE_FCNTL_PRAGMA) {
    auto** args = static_cast<char**>(arg);
    const char* name = args[1];
    const char* value = args[2];
    if (sqlite3_stricmp(name, "key") == 0 && value != nullptr) {
      std::string error = f->codec->set_key(value);
      if (!error.empty()) return set_pragma_error(args, error.c_str());
      args[0] = sqlite3_mprintf("ok");
      return SQLITE_OK;
    }
    if (sqlite3_stricmp(name, "rekey") == 0 || sqlite3_stricmp(name, "hexrekey") == 0) {
      return set_pragma_error(args, "changing the key of an encrypted database is not supported");
    }
    if (sqlite3_stricmp(name, "page_size") == 0 && value != nullptr && f->codec->keyed() &&
        std::atoi(value) != f->codec->params().page_size) {
      return set_pragma_error(args, "the page size of an encrypted database cannot be changed");
    }
  }
  return f->real->pMethods->xFileControl(f->real, op, arg);
}

}  // namespace vellicor::dbcodec
