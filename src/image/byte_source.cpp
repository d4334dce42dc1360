/*
 * Reads bytes at a given offset from memory or from a descriptor and reports how many arrived.
 * DescriptorSource only borrows its descriptor, while FileSource opens one and closes it on
 * destruction.
 */
#include "image/byte_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vellicor {

std::size_t MemorySource::read_at(std::uint64_t offset, std::span<std::uint8_t> out) {
  // Returning here keeps the subtraction below from wrapping around when the offset lies past the
  // end.
  if (offset >= data_.size()) return 0;
  std::size_t n = std::min<std::uint64_t>(out.size(), data_.size() - offset);
  std::memcpy(out.data(), data_.data() + offset, n);
  return n;
}

std::unique_ptr<FileSource> FileSource::open(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::unique_ptr<FileSource>(new FileSource(fd));
}

FileSource::~FileSource() { ::close(fd_); }

std::size_t DescriptorSource::read_at(std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    // pread may deliver less than asked, so the loop continues behind the bytes already read. End
    // of file or an error ends it with the count so far.
    ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace vellicor
