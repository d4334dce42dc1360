// The encryption state of one main database file handle (one connection):
// the key given by PRAGMA key, the page cipher derived from it on first use
// (once per open) and whether the key has been checked against page 1. The
// WAL and journal handles of the same connection share it.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/codec/cipher_params.h"
#include "db/codec/page_cipher.h"

namespace vellicor::dbcodec {

class CipherCodec {
 public:
  CipherCodec(const CipherParams& params, sqlite3_file* main_file);

  const CipherParams& params() const { return params_; }
  // True once a non-empty key was given: pages are then encrypted.
  bool keyed() const { return key_ != nullptr; }

  // PRAGMA key. An empty value leaves the connection unencrypted (as
  // SQLCipher does). Returns an error text when the key cannot be set: a
  // different key after the first use of the cipher.
  std::string set_key(std::string_view value);

  // The page cipher, derived on first call: the salt is the first 16 bytes of
  // the main file, or 16 random bytes when the file is still shorter than
  // that (a new database). SQLITE_OK, or SQLITE_IOERR / SQLITE_NOMEM.
  int cipher(PageCipher** out);

  // Checks the key against page 1 of the main file once per connection.
  // SQLITE_OK when page 1 authenticates or the file has no full page yet;
  // SQLITE_NOTADB when it does not; an I/O error code when it cannot be read.
  // Called before any WAL or journal content is used, so that a wrong key
  // never makes valid frames or records look torn.
  int verify_key();
  void mark_verified() { verified_ = true; }
  bool verified() const { return verified_; }

  // Scratch buffer of at least one page plus a WAL frame header.
  unsigned char* scratch() { return scratch_.data(); }
  unsigned char* scratch2() { return scratch2_.data(); }

  // Counts the times this connection took the WAL write lock. While it holds
  // the lock no other connection writes frames, so what the WAL handle
  // remembers about frames it wrote stays true for one generation.
  std::uint64_t write_generation() const { return write_generation_; }
  void took_write_lock() { ++write_generation_; }

  // The last page read from the WAL, stored and decrypted. A checkpoint
  // copies exactly that page into the database file: the stored bytes are
  // written as they are instead of being encrypted again.
  void remember_wal_page(std::uint32_t pgno, const unsigned char* stored, const unsigned char* plain);
  // The stored bytes when `plain` is the remembered page `pgno`, else null.
  const unsigned char* stored_copy_of(std::uint32_t pgno, const unsigned char* plain) const;

 private:
  const CipherParams& params_;
  sqlite3_file* main_;
  std::unique_ptr<CipherKey> key_;
  std::unique_ptr<PageCipher> cipher_;
  bool verified_ = false;
  std::vector<unsigned char> scratch_;
  std::vector<unsigned char> scratch2_;
  std::uint64_t write_generation_ = 0;
  std::uint32_t wal_page_pgno_ = 0;  // 0: none remembered
  std::vector<unsigned char> wal_page_stored_;
  std::vector<unsigned char> wal_page_plain_;
};

}  // namespace vellicor::dbcodec
