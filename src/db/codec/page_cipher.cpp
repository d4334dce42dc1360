/*
 * Turns a key and a salt into ready OpenSSL contexts, then seals or opens one database page at a
 * time with them. derive() does the slow work once; encrypt() and decrypt() just load a new IV,
 * and both go through page_hmac() so that writer and reader authenticate the same bytes. The
 * contexts keep state from call to call, so two threads must not use one PageCipher at the same
 * time.
 */
#include "db/codec/page_cipher.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstring>

namespace vellicor::dbcodec {
namespace {

std::atomic<std::uint64_t> g_passphrase_derivations{0};

constexpr unsigned char kPlainHeader[kSaltSize] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                                   'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

const char* digest_name(KdfDigest digest) { return digest == KdfDigest::kSha512 ? "SHA512" : "SHA1"; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Fills kKeySize bytes of `out`. derive() uses it for both the passphrase step and the HMAC key
// step.
bool pbkdf2(KdfDigest digest, const unsigned char* secret, std::size_t secret_len, const unsigned char* salt,
            int iterations, unsigned char* out) {
  EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "PBKDF2", nullptr);
  if (kdf == nullptr) return false;
  EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
  EVP_KDF_free(kdf);
  if (ctx == nullptr) return false;
  unsigned int iter = static_cast<unsigned int>(iterations);
  int pkcs5 = 1;  // plain PKCS#5 PBKDF2: SQLCipher's 2-iteration HMAC-key step is below SP 800-132 limits
  // The array holds pointers to iter and pkcs5, so both must stay alive until EVP_KDF_derive has
  // run.
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<unsigned char*>(secret), secret_len),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<unsigned char*>(salt), kSaltSize),
      OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iter),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, const_cast<char*>(digest_name(digest)), 0),
      OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
      OSSL_PARAM_construct_end()};
  bool ok = EVP_KDF_derive(ctx, out, kKeySize, params) == 1;
  EVP_KDF_CTX_free(ctx);
  return ok;
}

}  // namespace

CipherKey::CipherKey(std::string_view value) {
  // x'<64 hex>' is SQLCipher's raw-key form.
  if (value.size() == 3 + 2 * kKeySize && (value[0] == 'x' || value[0] == 'X') && value[1] == '\'' &&
      value.back() == '\'') {
    std::vector<unsigned char> key;
    // Each pair of digits gives one byte: "4f" becomes 4 * 16 + 15 = 79. A bad digit ends the loop
    // with fewer than kKeySize bytes, and the whole text, x and quotes included, is then taken as
    // a passphrase.
    for (std::size_t i = 2; i + 1 < value.size(); i += 2) {
      int hi = hex_value(value[i]);
      int lo = hex_value(value[i + 1]);
      if (hi < 0 || lo < 0) break;
      key.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    if (key.size() == kKeySize) {
      raw_ = true;
      bytes_ = std::move(key);
      return;
    }
    OPENSSL_cleanse(key.data(), key.size());
  }
  bytes_.assign(value.begin(), value.end());
}

CipherKey::~CipherKey() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

// Every free function here accepts null, so a derive() that stops halfway still releases just what
// it had created.
struct PageCipher::Evp {
  EVP_CIPHER* aes = nullptr;
  EVP_CIPHER_CTX* enc = nullptr;
  EVP_CIPHER_CTX* dec = nullptr;
  EVP_MAC_CTX* mac = nullptr;
  ~Evp() {
    EVP_MAC_CTX_free(mac);
    EVP_CIPHER_CTX_free(dec);
    EVP_CIPHER_CTX_free(enc);
    EVP_CIPHER_free(aes);
  }
};

// params_ is a reference, so the caller's CipherParams must outlive this object.
PageCipher::PageCipher(const CipherParams& params) : params_(params), evp_(std::make_unique<Evp>()) {}

PageCipher::~PageCipher() = default;

std::unique_ptr<PageCipher> PageCipher::derive(const CipherParams& params, const CipherKey& key,
                                               const unsigned char* salt) {
  std::unique_ptr<PageCipher> cipher(new PageCipher(params));
  // Kept because encrypt() writes the salt back each time page 1 is stored.
  std::memcpy(cipher->salt_, salt, kSaltSize);

  unsigned char page_key[kKeySize];
  unsigned char hmac_key[kKeySize];
  unsigned char hmac_salt[kSaltSize];
  for (std::size_t i = 0; i < kSaltSize; ++i) hmac_salt[i] = salt[i] ^ kHmacSaltMask;
  bool ok = true;
  if (key.raw()) {
    std::memcpy(page_key, key.bytes().data(), kKeySize);
  } else {
    // Counted before the run, so a failed derivation counts too; raw keys and the HMAC key step do
    // not.
    g_passphrase_derivations.fetch_add(1, std::memory_order_relaxed);
    ok = pbkdf2(params.digest, key.bytes().data(), key.bytes().size(), salt, params.kdf_iterations, page_key);
  }
  // The HMAC key comes from the page key, not from the passphrase, so a raw key takes this step as
  // well. The masked salt sets its input apart from that of the page key.
  ok = ok && pbkdf2(params.digest, page_key, kKeySize, hmac_salt, kHmacKeyIterations, hmac_key);

  Evp& evp = *cipher->evp_;
  if (ok) {
    evp.aes = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    evp.enc = EVP_CIPHER_CTX_new();
    evp.dec = EVP_CIPHER_CTX_new();
    // The key is set once, without an IV, and stays in the contexts for later calls. Padding is
    // off because the ciphertext has to fill exactly the space of the plaintext.
    ok = evp.aes && evp.enc && evp.dec && EVP_EncryptInit_ex2(evp.enc, evp.aes, page_key, nullptr, nullptr) == 1 &&
         EVP_DecryptInit_ex2(evp.dec, evp.aes, page_key, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_set_padding(evp.enc, 0) == 1 && EVP_CIPHER_CTX_set_padding(evp.dec, 0) == 1;
  }
  if (ok) {
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    evp.mac = mac ? EVP_MAC_CTX_new(mac) : nullptr;
    EVP_MAC_free(mac);
    OSSL_PARAM mac_params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(digest_name(params.digest)), 0),
        OSSL_PARAM_construct_end()};
    // The digest's output must match hmac_size, 64 bytes for SHA512 or 20 for SHA1; otherwise the
    // layout of the reserved area would not fit.
    ok = evp.mac && EVP_MAC_init(evp.mac, hmac_key, kKeySize, mac_params) == 1 &&
         static_cast<int>(EVP_MAC_CTX_get_mac_size(evp.mac)) == params.hmac_size;
  }
  OPENSSL_cleanse(page_key, sizeof page_key);
  OPENSSL_cleanse(hmac_key, sizeof hmac_key);
  if (!ok) return nullptr;
  return cipher;
}

bool PageCipher::page_hmac(std::uint32_t pgno, const unsigned char* data, int size, unsigned char* mac) {
  // Shifts fix the byte order on any host: page 258 is hashed as 2, 1, 0, 0.
  unsigned char pgno_le[4] = {static_cast<unsigned char>(pgno), static_cast<unsigned char>(pgno >> 8),
                              static_cast<unsigned char>(pgno >> 16), static_cast<unsigned char>(pgno >> 24)};
  std::size_t len = 0;
  // A null key restarts the MAC with the key given in derive(), so nothing carries over from the
  // previous page.
  return EVP_MAC_init(evp_->mac, nullptr, 0, nullptr) == 1 &&
         EVP_MAC_update(evp_->mac, data, static_cast<std::size_t>(size)) == 1 &&
         EVP_MAC_update(evp_->mac, pgno_le, sizeof pgno_le) == 1 &&
         EVP_MAC_final(evp_->mac, mac, &len, EVP_MAX_MD_SIZE) == 1 && static_cast<int>(len) == params_.hmac_size;
}

bool PageCipher::encrypt(std::uint32_t pgno, const unsigned char* plain, unsigned char* out) {
  const int page = params_.page_size;
  const int usable = page - params_.reserve;
  // With 4096-byte pages and a reserve of 80, usable is 4016; page 1 encrypts 4000 bytes from
  // offset 16, other pages all 4016. Without padding, the length must be a multiple of the 16-byte
  // AES block, or the final call fails.
  const int offset = pgno == 1 ? static_cast<int>(kSaltSize) : 0;
  unsigned char* reserve = out + usable;
  // The whole reserved area is random; its first bytes are the IV and the
  // HMAC follows the IV.
  if (RAND_bytes(reserve, params_.reserve) != 1) return false;
  int len1 = 0;
  int len2 = 0;
  // The -1 keeps the context's direction, and the null cipher and key keep what derive() set.
  if (EVP_CipherInit_ex2(evp_->enc, nullptr, nullptr, reserve, -1, nullptr) != 1 ||
      EVP_EncryptUpdate(evp_->enc, out + offset, &len1, plain + offset, usable - offset) != 1 ||
      EVP_EncryptFinal_ex(evp_->enc, out + offset + len1, &len2) != 1 || len1 + len2 != usable - offset) {
    return false;
  }
  if (pgno == 1) std::memcpy(out, salt_, kSaltSize);
  // The IV directly follows the ciphertext, so one run of bytes covers both. This must come after
  // encryption, since the MAC is taken over the stored bytes.
  return page_hmac(pgno, out + offset, usable - offset + static_cast<int>(kIvSize), reserve + kIvSize);
}

bool PageCipher::decrypt(std::uint32_t pgno, const unsigned char* in, unsigned char* out) {
  const int page = params_.page_size;
  const int usable = page - params_.reserve;
  const int offset = pgno == 1 ? static_cast<int>(kSaltSize) : 0;
  const unsigned char* reserve = in + usable;
  unsigned char mac[EVP_MAX_MD_SIZE];
  int len1 = 0;
  int len2 = 0;
  // The chain stops at the first failure, so no ciphertext is decrypted before its HMAC has
  // matched.
  bool ok = page_hmac(pgno, in + offset, usable - offset + static_cast<int>(kIvSize), mac) &&
            CRYPTO_memcmp(mac, reserve + kIvSize, static_cast<std::size_t>(params_.hmac_size)) == 0 &&
            EVP_CipherInit_ex2(evp_->dec, nullptr, nullptr, reserve, -1, nullptr) == 1 &&
            EVP_DecryptUpdate(evp_->dec, out + offset, &len1, in + offset, usable - offset) == 1 &&
            EVP_DecryptFinal_ex(evp_->dec, out + offset + len1, &len2) == 1 && len1 + len2 == usable - offset;
  if (!ok) {
    // Callers may go on after a failure: plain_seed() ignores the result and runs its checksum
    // over this zeroed page.
    std::memset(out, 0, static_cast<std::size_t>(page));
    return false;
  }
  if (pgno == 1) std::memcpy(out, kPlainHeader, kSaltSize);
  // The IV and HMAC stay out of the plaintext, so its bytes do not depend on the random IV.
  std::memset(out + usable, 0, static_cast<std::size_t>(params_.reserve));
  return true;
}

std::uint64_t passphrase_derivations() { return g_passphrase_derivations.load(std::memory_order_relaxed); }

}  // namespace vellicor::dbcodec
