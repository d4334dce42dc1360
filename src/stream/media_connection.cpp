/*
 * Composes the media server's HTTP/1.1 responses as text and writes them to a socket that the
 * connection object owns. The free functions only build strings; each send method logs a line,
 * builds its text and passes it to send_all, returning that result.
 */
#include "stream/media_connection.h"

#include <unistd.h>

#include "stream/media_log.h"

namespace vellicor {

namespace {

// The header names one exact origin rather than a wildcard, so under CORS only that page may read
// the responses.
std::string origin_line() { return "Access-Control-Allow-Origin: " + std::string(kPageOrigin) + "\r\n"; }

std::string_view file_status_reason(std::uint16_t status) {
  switch (status) {
    case 200:
      return "OK";
    case 206:
      return "Partial Content";
    default:
      return "Error";
  }
}

}  // namespace

// One text serves as both status line and body: 404 with "Not Found" gives the body "404 Not
// Found" and a Content-Length of 13.
std::string plain_response(std::uint16_t status, std::string_view message) {
  std::string body = std::to_string(status) + " " + std::string(message);
  std::string out = "HTTP/1.1 " + body + "\r\n";
  out += "Content-Type: text/plain\r\n";
  out += "Connection: close\r\n";
  out += origin_line();
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  out += body;
  return out;
}

std::string preflight_response() {
  return "HTTP/1.1 204 No Content\r\n" + origin_line() +
         "Access-Control-Allow-Methods: GET, HEAD, POST, OPTIONS\r\n"
         "Access-Control-Allow-Headers: Content-Type\r\n"
         "Access-Control-Max-Age: 86400\r\n"
         "Content-Length: 0\r\n"
         "Connection: close\r\n\r\n";
}

// The length sent and the file's size are separate: for bytes 0 to 99 of a 1000-byte file,
// Content-Length is 100, X-Total-Length 1000 and Content-Range "bytes 0-99/1000".
std::string file_response_head(std::uint16_t status, std::string_view content_type, std::uint64_t file_size,
                               const std::optional<ByteRange>& range, std::uint64_t body_length) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(file_status_reason(status)) + "\r\n";
  out += "Content-Type: " + std::string(content_type) + "\r\n";
  out += "Accept-Ranges: bytes\r\n";
  out += "Connection: close\r\n";
  out += "Content-Length: " + std::to_string(body_length) + "\r\n";
  out += origin_line();
  if (content_type.starts_with("image/")) out += "Cache-Control: no-store\r\n";
  out += "X-Total-Length: " + std::to_string(file_size) + "\r\n";
  // Depends on the range alone, not on the status, so the caller must pass a status that agrees
  // with it.
  if (range)
    out += "Content-Range: bytes " + std::to_string(range->first) + "-" + std::to_string(range->last) + "/" +
           std::to_string(file_size) + "\r\n";
  out += "\r\n";
  return out;
}

// Closing here ends the descriptor's life, so nothing may use a value taken from fd() afterwards.
MediaConnection::~MediaConnection() { ::close(fd_); }

void MediaConnection::log(std::string_view message) const { media_log(log_dir_, message); }

IoStatus MediaConnection::send_media_error(std::uint16_t status, std::string_view message) {
  // Logged before writing, so the line appears even when the peer is gone and the send fails.
  log("RESP " + std::to_string(status) + " " + std::string(message));
  return send_all(fd_, plain_response(status, message));
}

IoStatus MediaConnection::send_preflight() {
  log("RESP 204 OPTIONS preflight");
  return send_all(fd_, preflight_response());
}

IoStatus MediaConnection::send_media_file(std::uint16_t status, std::string_view content_type, std::uint64_t file_size,
                                          const std::optional<ByteRange>& range, std::uint64_t body_length) {
  log("RESP " + std::to_string(status) + " " + std::string(content_type) + " len=" + std::to_string(body_length));
  // Writes only the head; the body_length bytes it announces have to be sent separately on the
  // same socket.
  return send_all(fd_, file_response_head(status, content_type, file_size, range, body_length));
}

}  // namespace vellicor
