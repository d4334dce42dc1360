/*
 * Opens a path, keeps the descriptor only if it belongs to a regular file, and reads it in bounded
 * pieces. The object owns that descriptor. Moving hands it on and leaves -1, which the destructor
 * skips.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace vellicor {

Result<RegularFile, int> RegularFile::open(const std::filesystem::path& path, OpenLinks links) {
  if (path.native().find('\0') != std::string::npos) return err(EINVAL);
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == OpenLinks::Refuse ? O_NOFOLLOW : 0));
  if (fd < 0) return err(errno);
  struct stat st {};
  int failure = 0;
  // O_NONBLOCK matters only for the open; the last step of this chain clears it for the reads that
  // follow.
  if (::fstat(fd, &st) != 0) failure = errno;
  else if (S_ISDIR(st.st_mode)) failure = EISDIR;
  else if (!S_ISREG(st.st_mode)) failure = EINVAL;
  else if (int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    failure = errno;
  if (failure) {
    ::close(fd);
    return err(failure);
  }
  return RegularFile(fd, static_cast<std::uint64_t>(st.st_size));
}

RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  // A self-move would otherwise close the descriptor and keep its number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

Result<void, int> RegularFile::read_into(std::string& out, std::uint64_t limit) {
  char buf[65536];
  while (out.size() < limit) {
    // Text already in out counts towards the limit. From an empty out with limit 100000, a full
    // first read takes 65536 bytes and the next asks for 34464.
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, limit - out.size()));
    ssize_t n = ::read(fd_, buf, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return err(errno);
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace vellicor
