/*
 * Hashes a file or a byte string with OpenSSL's SHA-256 and turns the digest into text and JSON.
 * hash_file_sha256 refuses a NUL in the path before opening, then feeds what read returns into one
 * digest context until end of file. Both hashing functions format their result with hex_lower, and
 * hash_error gives each open or read failure the same code with a phrase and the system's text.
 */
#include "hash/file_hash.h"

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <vector>

#include "fs/path_safety.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"

namespace vellicor {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// Owns the OpenSSL context, so each early return in the read loop frees it. The allocation can
// give null: callers test ctx before use, while EVP_MD_CTX_free accepts null.
struct DigestContext {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~DigestContext() { EVP_MD_CTX_free(ctx); }
};

std::string hex_lower(const unsigned char* bytes, unsigned len) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned i = 0; i < len; ++i) {
    // The high four bits come first, so byte 0xAF gives "af".
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

AppError hash_error(const char* phrase, int errnum, const std::string& path) {
  return app_error_with_path("VIDEO.HASH_FAILED", std::string(phrase) + os_error_text(errnum), path);
}

}  // namespace

Result<FileDigest> hash_file_sha256(const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  FileDigest digest;
  {
    if (has_nul_byte(path)) return nul_path_error("VIDEO.HASH_FAILED", "path", path);
    auto opened = RegularFile::open(path);
    // A directory opens but cannot be read: it fails as a read, as it always has.
    if (!opened.ok())
      return hash_error(opened.error() == EISDIR ? "读取文件失败: " : "打开文件失败: ", opened.error(), path);
    const int fd = opened.value().fd();
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    DigestContext md;
    // Neither call sets errno reliably, so a failed set-up is reported with ENOMEM's text.
    if (!md.ctx || EVP_DigestInit_ex(md.ctx, EVP_sha256(), nullptr) != 1)
      return hash_error("读取文件失败: ", ENOMEM, path);
    std::vector<unsigned char> buffer(kBufferSize, 0);
    for (;;) {
      ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0) {
        // A signal that interrupts the read before it moves data is no failure: the same position
        // is read again.
        if (errno == EINTR) continue;
        return hash_error("读取文件失败: ", errno, path);
      }
      if (n == 0) break;
      // Only the n bytes just read count; a short read leaves older data in the rest of the
      // buffer.
      EVP_DigestUpdate(md.ctx, buffer.data(), static_cast<std::size_t>(n));
      digest.size_bytes += static_cast<std::uint64_t>(n);
    }
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(md.ctx, out, &len);
    digest.hash = hex_lower(out, len);
  }
  // The inner block has ended here, so releasing its locals is part of the measured time.
  auto elapsed = std::chrono::steady_clock::now() - start;
  digest.ms = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  return digest;
}

std::string sha256_hex(std::string_view bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  EVP_Digest(bytes.data(), bytes.size(), out, &len, EVP_sha256(), nullptr);
  return hex_lower(out, len);
}

json file_digest_json(const FileDigest& digest) {
  return json{{"hash", digest.hash}, {"sizeBytes", digest.size_bytes}, {"ms", digest.ms}};
}

}  // namespace vellicor
