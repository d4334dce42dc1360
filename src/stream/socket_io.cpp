/*
 * Moves bytes between sockets, files and memory, and holds descriptors through UniqueFd. Sending
 * loops until the whole count is done, because the kernel may accept only part of it, while
 * receiving returns after one successful recv and leaves the looping to the caller.
 */
#include "stream/socket_io.h"

#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_io.h"

namespace vellicor {

std::string last_os_error() { return os_error_text(errno); }

IoStatus send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return err(last_os_error());
    // Without this check a send that makes no progress would repeat forever.
    if (n == 0) return err(std::string("write zero"));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

IoStatus send_file_span(int socket_fd, int file_fd, std::uint64_t offset, std::uint64_t count) {
  // sendfile moves at most 0x7ffff000 bytes per call.
  constexpr std::uint64_t kMaxPerCall = 0x7ffff000;
  off_t position = static_cast<off_t>(offset);
  while (count > 0) {
    // sendfile advances `position` itself and leaves the file's own offset alone, so a retry
    // resumes at the right byte.
    ssize_t n = ::sendfile(socket_fd, file_fd, &position, static_cast<std::size_t>(std::min(count, kMaxPerCall)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return err(last_os_error());
    if (n == 0) break;
    count -= static_cast<std::uint64_t>(n);
  }
  return {};
}

// Ask for at least one byte: a result of 0 is read as a closed peer.
Result<std::size_t, std::string> receive_some(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::recv(fd, buffer, size, 0);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return err(last_os_error());
  }
}

}  // namespace vellicor
