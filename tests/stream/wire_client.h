// A raw HTTP client for the media-server tests, plus a scratch directory.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vellicor::testing {

// A connected loopback socket; closed when destroyed.
class WireClient {
 public:
  explicit WireClient(std::uint16_t port);
  ~WireClient();
  WireClient(const WireClient&) = delete;
  WireClient& operator=(const WireClient&) = delete;

  int fd() const { return fd_; }
  void send(std::string_view bytes);
  void finish_sending();  // half-close: the server sees the end of the body
  std::string read_to_end();
  // Waits until the server of this process holding the other end has read
  // every byte sent so far; false when that did not happen within `limit`.
  bool wait_until_read_by_server(std::chrono::milliseconds limit);
  std::string read_some(std::size_t max);
  // Closes with a reset instead of an orderly end.
  void reset();

 private:
  int fd_;
};

// Sends a whole request, half-closes and answers everything the server sent.
std::string exchange(std::uint16_t port, std::string_view request);

// The port of a base address "http://127.0.0.1:<port>".
std::uint16_t port_of(const std::string& base);

// Percent-encodes every byte but unreserved characters and "/".
std::string url_encode(std::string_view path);

void write_file(const std::filesystem::path& path, std::string_view bytes);
std::string read_file(const std::filesystem::path& path);

}  // namespace vellicor::testing
