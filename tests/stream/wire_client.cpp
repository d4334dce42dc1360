/*
 * Talks to a loopback server over plain blocking sockets, so that a test decides which bytes go
 * out and how the connection ends. exchange shows the usual order: connect, send, half-close, read
 * until the server closes. Waiting for the server to read works only when it runs in this process,
 * because its socket is looked up among the process's own descriptors.
 */
#include "stream/wire_client.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "support/waiting.h"

namespace vellicor::testing {

WireClient::WireClient(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("connect failed");
}

WireClient::~WireClient() {
  if (fd_ >= 0) ::close(fd_);
}

void WireClient::send(std::string_view bytes) {
  // The kernel may take only part of the bytes, so the rest is sent again from where it stopped.
  while (!bytes.empty()) {
    // With MSG_NOSIGNAL a connection closed by the peer ends in the exception below, not in a
    // SIGPIPE that would kill the test process.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("send failed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void WireClient::finish_sending() { ::shutdown(fd_, SHUT_WR); }

// Makes a single recv, so the answer can be shorter than max; it is empty both at the end of the
// stream and on an error.
std::string WireClient::read_some(std::size_t max) {
  std::string out(max, '\0');
  ssize_t n = ::recv(fd_, out.data(), max, 0);
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

// Blocks until the peer closes; a reset also ends the loop, and what arrived before it is
// returned.
std::string WireClient::read_to_end() {
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return out;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

namespace {

bool same_address(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// The descriptor of this process whose socket is the far end of the
// connection from `local` to `remote`, or -1 while there is none (not yet
// accepted).
int far_end_of(const sockaddr_in& local, const sockaddr_in& remote) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    int fd = std::atoi(entry.path().filename().c_str());
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    sockaddr_in name{}, peer{};
    socklen_t name_len = sizeof name, peer_len = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&name), &name_len) != 0 || name.sin_family != AF_INET) continue;
    // A listening socket can share the server's address but has no peer, so it drops out here.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_len) != 0) continue;
    // The far end sees the addresses mirrored: for a client at port 50000 and a server at 8080,
    // its own name is 8080 and its peer 50000.
    if (same_address(name, remote) && same_address(peer, local)) return fd;
  }
  return -1;
}

}  // namespace

bool WireClient::wait_until_read_by_server(std::chrono::milliseconds limit) {
  sockaddr_in local{}, remote{};
  socklen_t local_len = sizeof local, remote_len = sizeof remote;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &local_len) != 0 ||
      ::getpeername(fd_, reinterpret_cast<sockaddr*>(&remote), &remote_len) != 0)
    return false;
  // Everything sent is acknowledged (so it arrived) and nothing is left
  // unread at the far end.
  return eventually(
      [&] {
        int unacknowledged = -1, unread = -1;
        // Checked before the far end's queue, since bytes still in flight would leave that queue
        // empty too.
        if (::ioctl(fd_, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged != 0) return false;
        // Looked up on every attempt, because the server may not have accepted the connection yet.
        int far = far_end_of(local, remote);
        return far >= 0 && ::ioctl(far, SIOCINQ, &unread) == 0 && unread == 0;
      },
      limit);
}

void WireClient::reset() {
  // Lingering for zero seconds makes close drop unsent data and send a reset.
  linger hard{1, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  ::close(fd_);
  // Keeps the destructor from closing a descriptor number that may have been reused.
  fd_ = -1;
}

std::string exchange(std::uint16_t port, std::string_view request) {
  WireClient client(port);
  client.send(request);
  client.finish_sending();
  return client.read_to_end();
}

std::uint16_t port_of(const std::string& base) {
  // The last colon is the one before the port, and stoi stops at the first non-digit, so a path
  // after the port does no harm.
  return static_cast<std::uint16_t>(std::stoi(base.substr(base.rfind(':') + 1)));
}

std::string url_encode(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up are valid for isalnum and index kHex correctly: 0xE6
  // gives 14 and 6, hence "%E6".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are flushed before the
  // function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vellicor::testing
