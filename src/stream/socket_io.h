// Blocking socket input and output for the media server, each call retried
// when a signal interrupts it. Failures are the system's error text
// (os_error_text), as the media log shows them.
//
// - send_all: writes every byte with MSG_NOSIGNAL (a closed peer is an
//   error, never SIGPIPE); a send that writes nothing fails with
//   "write zero".
// - send_file_span: sends `count` bytes of an open file starting at
//   `offset` with sendfile; a file that ends before (a zero-byte transfer)
//   ends the copy early without error. sendfile has no MSG_NOSIGNAL, so the
//   calling thread must block SIGPIPE (the server's threads do).
// - receive_some: one recv of at most `size` bytes; 0 means the peer closed;
//   a receive time-out is an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/result.h"

namespace vellicor {

using IoStatus = Result<void, std::string>;

// Owns a file descriptor and closes it when destroyed; -1 holds nothing.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

IoStatus send_all(int fd, std::string_view bytes);
IoStatus send_file_span(int socket_fd, int file_fd, std::uint64_t offset, std::uint64_t count);
Result<std::size_t, std::string> receive_some(int fd, char* buffer, std::size_t size);

// The text of the current errno.
std::string last_os_error();

}  // namespace vellicor
