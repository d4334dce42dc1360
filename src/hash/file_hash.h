// Whole-file SHA-256 of a video (or any file).
//
// hash_file_sha256 streams the file through one zero-filled 1 MiB buffer, so
// memory use does not grow with the file. Outcomes:
//   - the digest as 64 lowercase hexadecimal digits, the number of bytes read
//     and the milliseconds taken (monotonic clock, from just before the open to
//     just after the close);
//   - VIDEO.HASH_FAILED "打开文件失败: {system text}" params {"path": path}
//     when the file cannot be opened (missing, no permission, ...) or is
//     not a regular file (checked on the opened descriptor: a fifo, a device
//     or a terminal fails at once with EINVAL's text);
//   - VIDEO.HASH_FAILED "file name contained an unexpected NUL byte" params
//     {"path": path} for a path holding a NUL byte;
//   - VIDEO.HASH_FAILED "读取文件失败: {system text}" params {"path": path}
//     when a read fails part-way (a directory fails here); the partial
//     digest is dropped.
// The file is only read; nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/result.h"

namespace vellicor {

struct FileDigest {
  std::string hash;  // lowercase hexadecimal SHA-256
  std::uint64_t size_bytes = 0;
  std::uint64_t ms = 0;
};

Result<FileDigest> hash_file_sha256(const std::string& path);

// The SHA-256 of bytes held in memory, as 64 lowercase hexadecimal digits.
std::string sha256_hex(std::string_view bytes);

// {"hash", "sizeBytes", "ms"} in this order.
json file_digest_json(const FileDigest& digest);

}  // namespace vellicor
