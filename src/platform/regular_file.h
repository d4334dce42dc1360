// Reading files whose names come from outside. A name may point at a fifo
// (whose open waits for a writer and whose reads never end), a device such as
// /dev/zero (endless), a terminal or a socket; such files are refused before
// a byte is read. The kind is checked with fstat on the opened descriptor, so
// swapping the name after the check changes nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/result.h"

namespace vellicor {

class RegularFile {
 public:
  // Opens path read-only without blocking (a fifo without a writer does not
  // hold the open) and keeps it only when it is a regular file. Errors: the
  // open's errno (ENOENT, EACCES, ...); EISDIR for a directory; EINVAL for
  // every other kind that is not a regular file, and for a path holding a
  // NUL byte (the system would open the text before it). With
  // OpenLinks::Refuse a symbolic link at path fails with ELOOP.
  enum class OpenLinks { Follow, Refuse };
  static Result<RegularFile, int> open(const std::filesystem::path& path, OpenLinks links = OpenLinks::Follow);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  int fd() const { return fd_; }
  // The size fstat gave at the open.
  std::uint64_t size() const { return size_; }

  // Appends to out what follows the bytes read so far, until out holds
  // `limit` bytes or the file ends; the read's errno on failure.
  Result<void, int> read_into(std::string& out, std::uint64_t limit);

 private:
  RegularFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace vellicor
