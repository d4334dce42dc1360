// SQLCipher page encryption for one database: key derivation from the key
// given to PRAGMA key and the file's salt, then per-page AES-256-CBC with a
// random IV and an HMAC over ciphertext || IV || page number (4 bytes, little
// endian), both kept in the page's reserved area. Page 1 carries the salt in
// its first 16 bytes on disk and "SQLite format 3\0" in plaintext. All crypto
// is OpenSSL 3 EVP. Key bytes are wiped when released and never logged.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "db/codec/cipher_params.h"

namespace vellicor::dbcodec {

// The value of PRAGMA key. "x'<64 hex digits>'" is a raw 32-byte key that
// skips PBKDF2; anything else is a passphrase.
class CipherKey {
 public:
  explicit CipherKey(std::string_view pragma_value);
  ~CipherKey();
  CipherKey(const CipherKey&) = delete;
  CipherKey& operator=(const CipherKey&) = delete;

  bool raw() const { return raw_; }
  const std::vector<unsigned char>& bytes() const { return bytes_; }
  bool operator==(const CipherKey& other) const { return raw_ == other.raw_ && bytes_ == other.bytes_; }

 private:
  bool raw_ = false;
  std::vector<unsigned char> bytes_;
};

class PageCipher {
 public:
  // Derives the page key and the HMAC key for `salt` (kSaltSize bytes).
  // A passphrase costs one PBKDF2 run of params.kdf_iterations. Returns null
  // when OpenSSL fails.
  static std::unique_ptr<PageCipher> derive(const CipherParams& params, const CipherKey& key,
                                            const unsigned char* salt);
  ~PageCipher();
  PageCipher(const PageCipher&) = delete;
  PageCipher& operator=(const PageCipher&) = delete;

  const CipherParams& params() const { return params_; }
  const unsigned char* salt() const { return salt_; }

  // Encrypts the plaintext page `pgno` (params.page_size bytes) into `out`
  // (same size). False only when OpenSSL or the random source fails.
  bool encrypt(std::uint32_t pgno, const unsigned char* plain, unsigned char* out);

  // Checks the HMAC of the stored page `pgno` and decrypts it into `out`;
  // the reserved area of `out` reads back as zeros. False when the HMAC does
  // not match (wrong key, other page, damaged data) or OpenSSL fails; `out`
  // is then all zeros.
  bool decrypt(std::uint32_t pgno, const unsigned char* in, unsigned char* out);

 private:
  struct Evp;
  explicit PageCipher(const CipherParams& params);
  bool page_hmac(std::uint32_t pgno, const unsigned char* data, int size, unsigned char* mac);

  const CipherParams& params_;
  unsigned char salt_[kSaltSize] = {};
  std::unique_ptr<Evp> evp_;
};

// Number of PBKDF2 passphrase derivations run in this process (the costly
// step; the benchmark shows that one open runs it once).
std::uint64_t passphrase_derivations();

}  // namespace vellicor::dbcodec
