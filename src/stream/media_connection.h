// One accepted media-server connection and the responses written on it.
//
// A MediaConnection owns the socket and closes it when destroyed (one
// request per connection; every response says "Connection: close"). Every
// response names the page's own origin, "app://localhost", in
// Access-Control-Allow-Origin.
//
// Responses (each line ends with CR LF, then an empty line):
// - send_media_error(status, message): logs "RESP <status> <message>" and
//   writes "HTTP/1.1 <status> <message>", "Content-Type: text/plain",
//   "Connection: close", the origin, "Content-Length: <n>", then the body
//   "<status> <message>". Also the success reply of an upload (200 "OK").
// - send_preflight(): logs "RESP 204 OPTIONS preflight" and writes the fixed
//   CORS pre-flight answer (204, methods GET, HEAD, POST, OPTIONS, header
//   Content-Type, max age 86400, no body).
// - send_media_file(status, type, size, range, length): logs
//   "RESP <status> <type> len=<length>" and writes the head of a file
//   response: status line ("OK" for 200, "Partial Content" for 206, "Error"
//   otherwise), Content-Type, "Accept-Ranges: bytes", "Connection: close",
//   Content-Length, the origin, "Cache-Control: no-store" for image/ types
//   only, "X-Total-Length: <size>", and with a range
//   "Content-Range: bytes <first>-<last>/<size>".
// Each returns the result of writing; the text forms are exposed for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "stream/byte_range.h"
#include "stream/socket_io.h"

namespace vellicor {

inline constexpr std::string_view kPageOrigin = "app://localhost";

std::string plain_response(std::uint16_t status, std::string_view message);
std::string preflight_response();
std::string file_response_head(std::uint16_t status, std::string_view content_type, std::uint64_t file_size,
                               const std::optional<ByteRange>& range, std::uint64_t body_length);

class MediaConnection {
 public:
  // Takes ownership of `fd`; log lines go to the media log in `log_dir`.
  MediaConnection(int fd, std::filesystem::path log_dir) : fd_(fd), log_dir_(std::move(log_dir)) {}
  ~MediaConnection();
  MediaConnection(const MediaConnection&) = delete;
  MediaConnection& operator=(const MediaConnection&) = delete;

  int fd() const { return fd_; }
  void log(std::string_view message) const;

  IoStatus send_media_error(std::uint16_t status, std::string_view message);
  IoStatus send_preflight();
  IoStatus send_media_file(std::uint16_t status, std::string_view content_type, std::uint64_t file_size,
                           const std::optional<ByteRange>& range, std::uint64_t body_length);

 private:
  int fd_;
  std::filesystem::path log_dir_;
};

}  // namespace vellicor
