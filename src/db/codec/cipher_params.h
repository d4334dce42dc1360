// The SQLCipher page-format parameters the codec supports: the version 4
// defaults (the only ones the application uses) and the version 3 defaults
// (kept so that tests can exercise a second parameter set against a real
// SQLCipher 3 peer).
#pragma once

#include <cstddef>

namespace vellicor::dbcodec {

enum class KdfDigest { kSha512, kSha1 };

struct CipherParams {
  int page_size;       // bytes per database page
  int reserve;         // bytes at the end of every page: IV, HMAC, random fill
  int kdf_iterations;  // PBKDF2 iterations for a passphrase
  KdfDigest digest;    // digest of PBKDF2 and of the page HMAC
  int hmac_size;       // bytes of the page HMAC
};

inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kIvSize = 16;
inline constexpr int kHmacKeyIterations = 2;
inline constexpr unsigned char kHmacSaltMask = 0x3a;

// SQLCipher 4: 4096-byte pages, PBKDF2-HMAC-SHA512 x 256000, HMAC-SHA512.
inline constexpr CipherParams kSqlcipher4{4096, 80, 256000, KdfDigest::kSha512, 64};
// SQLCipher 3: 1024-byte pages, PBKDF2-HMAC-SHA1 x 64000, HMAC-SHA1.
inline constexpr CipherParams kSqlcipher3{1024, 48, 64000, KdfDigest::kSha1, 20};

}  // namespace vellicor::dbcodec
