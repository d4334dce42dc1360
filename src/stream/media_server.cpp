#include "stream/media_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include "stream/accept_backoff.h"
#include "stream/connection_slots.h"
#include "stream/media_handler.h"

namespace vellicor {

namespace {

[[noreturn]] void stop_process(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::abort();
}

constexpr const char* kBindFailed = "绑定本地媒体 server 失败";
constexpr const char* kPortFailed = "读取媒体 server 端口失败";

int bind_loopback_listener() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) stop_process(kBindFailed);
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 128) != 0)
    stop_process(kBindFailed);
  return fd;
}

std::uint16_t bound_port(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) stop_process(kPortFailed);
  return ntohs(addr.sin_port);
}

std::string random_token() {
  unsigned char bytes[16];
  std::size_t filled = 0;
  while (filled < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) stop_process(kBindFailed);
    filled += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 0x0F]);
  }
  return token;
}

// The accepting thread: never returns. SIGPIPE stays blocked here and in
// every connection thread (they inherit the mask), since sendfile to a
// closed peer would otherwise raise it. At most max_connections are handled
// at once (ConnectionSlots): a connection still waiting for its request head
// gives its slot up to a newer one; when every slot is busy with a request,
// the accepted connection waits for one to end, and further clients wait in
// the listen backlog. A failing accept is retried after a back-off.
[[noreturn]] void media_accept_loop(int listener, MediaHandlerEnv env, std::size_t max_connections) {
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_only, nullptr);
  // Shared with the connection threads, which may outlive this loop's
  // process-long life only in tests that destroy nothing.
  auto slots = std::make_shared<ConnectionSlots>(max_connections);
  AcceptBackoff backoff(env.log_dir);
  for (;;) {
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      if (!AcceptBackoff::passing_failure(error)) std::this_thread::sleep_for(backoff.failed(error));
      continue;
    }
    backoff.succeeded();
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto ticket = std::make_shared<ConnectionSlots::Ticket>(slots->admit(fd));
    try {
      std::thread([fd, env, slots, ticket]() mutable {
        handle_media_connection(fd, env, std::move(*ticket));
        ticket.reset();
      }).detach();
    } catch (const std::system_error&) {
      ticket.reset();
      ::close(fd);
    }
  }
}

}  // namespace

MediaServer::MediaServer(MediaServerOptions options)
    : options_(std::move(options)), roots_(std::make_shared<MediaRoots>()) {}

const MediaServerInfo& MediaServer::start() {
  std::call_once(started_, [this] {
    int listener = bind_loopback_listener();
    std::uint16_t port = bound_port(listener);
    info_.token = random_token();
    info_.base = "http://127.0.0.1:" + std::to_string(port);
    MediaHandlerEnv env{info_.token, options_.log_dir, options_.receive_timeout, options_.max_upload_bytes, roots_};
    std::thread(media_accept_loop, listener, std::move(env), options_.max_connections).detach();
  });
  return info_;
}

void MediaServer::register_root(const std::filesystem::path& dir) { roots_->add(dir); }

MediaServer& media_server_of(AppContext& ctx) {
  if (ctx.media) return *ctx.media;
  // Lives for the whole process, like the accepting thread it starts.
  static MediaServer* const process_server = new MediaServer(MediaServerOptions{ctx.paths.temp});
  return *process_server;
}

const MediaServerInfo& start_media_server(AppContext& ctx) { return media_server_of(ctx).start(); }

void register_media_root(AppContext& ctx, const std::filesystem::path& dir) { media_server_of(ctx).register_root(dir); }

void register_startup_roots(AppContext& ctx) {
  if (ctx.paths.cache && !ctx.paths.cache->empty()) {
    std::error_code ec;
    std::filesystem::create_directories(*ctx.paths.cache, ec);
    register_media_root(ctx, *ctx.paths.cache);
  }
  if (!ctx.paths.temp.empty()) register_media_root(ctx, ctx.paths.temp);
}

}  // namespace vellicor
