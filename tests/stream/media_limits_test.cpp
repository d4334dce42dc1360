// The media server's limits: where uploads may write after start-up, how it
// meets a process out of descriptors, and its cap on connections handled at
// once. Each test runs a server of its own.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "stream/accept_backoff.h"
#include "stream/connection_slots.h"
#include "support/temp_dir.h"
#include "stream/media_log.h"
#include "stream/media_server.h"
#include "stream/wire_client.h"
#include "support/waiting.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace vellicor::testing;

std::string upload(const MediaServerInfo& info, const fs::path& file, const std::string& body) {
  return exchange(port_of(info.base), "POST /" + info.token + "/stream?path=" + url_encode(file.string()) +
                                          "&append=0 HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
                                          "\r\n\r\n" + body);
}

std::string get_request(const MediaServerInfo& info, const fs::path& file) {
  return "GET /" + info.token + "/stream?path=" + url_encode(file.string()) + " HTTP/1.1\r\n\r\n";
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(MediaServerStartUpRoots, UploadsReachTheCacheTemporaryAndCaseFoldersButNotHome) {
  const TempDir scratch;
  const fs::path dir = fs::canonical(scratch.path());
  const fs::path home = dir / "home";
  AppContext ctx;
  ctx.paths.home = home;
  ctx.paths.cache = home / ".cache" / "com.vellicor.tool.v2";  // not there yet
  ctx.paths.temp = dir / "private-tmp";
  fs::create_directories(home / ".config" / "autostart");
  fs::create_directories(ctx.paths.temp / "vellicor-docx");
  write_file(home / ".profile", "original");
  MediaServer server(MediaServerOptions{ctx.paths.temp});
  ctx.media = &server;
  register_startup_roots(ctx);
  const MediaServerInfo& info = server.start();
  EXPECT_TRUE(fs::is_directory(*ctx.paths.cache));

  for (const fs::path& refused : {home / ".x", home / ".profile", home / ".config" / "autostart" / "evil.desktop"})
    EXPECT_TRUE(upload(info, refused, "payload").starts_with("HTTP/1.1 403 path not allowed")) << refused;
  EXPECT_FALSE(fs::exists(home / ".x"));
  EXPECT_EQ(read_file(home / ".profile"), "original");

  for (const fs::path& allowed : {*ctx.paths.cache / "thumb.png", ctx.paths.temp / "vellicor-docx" / "d.docx"})
    EXPECT_TRUE(upload(info, allowed, "bytes").starts_with("HTTP/1.1 200 OK")) << allowed;

  // An opened case becomes a root, even one below the home directory.
  const fs::path case_dir = home / "cases" / "A";
  fs::create_directories(case_dir / "shots");
  EXPECT_TRUE(upload(info, case_dir / "shots" / "a.png", "png").starts_with("HTTP/1.1 403"));
  register_media_root(ctx, case_dir);
  EXPECT_TRUE(upload(info, case_dir / "shots" / "a.png", "png").starts_with("HTTP/1.1 200 OK"));
}

TEST(AcceptBackoff, WaitsLongerAfterEachFailureAndLogsEachRunOnce) {
  const TempDir scratch;
  const fs::path dir = fs::canonical(scratch.path());
  AcceptBackoff backoff(dir);
  EXPECT_TRUE(AcceptBackoff::passing_failure(EINTR));
  EXPECT_TRUE(AcceptBackoff::passing_failure(ECONNABORTED));
  EXPECT_FALSE(AcceptBackoff::passing_failure(EMFILE));
  std::vector<std::chrono::milliseconds> waits;
  for (int i = 0; i < 9; ++i) waits.push_back(backoff.failed(EMFILE));
  EXPECT_EQ(waits,
            (std::vector<std::chrono::milliseconds>{10ms, 20ms, 40ms, 80ms, 160ms, 320ms, 640ms, 1000ms, 1000ms}));
  backoff.succeeded();
  backoff.succeeded();
  EXPECT_EQ(backoff.failed(ENFILE), 10ms);
  backoff.succeeded();
  const std::string log = read_file(dir / kMediaLogName);
  EXPECT_EQ(count_of(log, "] ACCEPT ERR Too many open files (os error 24)\n"), 1u) << log;
  EXPECT_EQ(count_of(log, "] ACCEPT ERR Too many open files in system (os error 23)\n"), 1u) << log;
  EXPECT_EQ(count_of(log, "] ACCEPT OK after 9 failed accepts\n"), 1u) << log;
  EXPECT_EQ(count_of(log, "] ACCEPT OK after 1 failed accepts\n"), 1u) << log;
  EXPECT_EQ(count_of(log, "\n"), 4u) << log;
}

// Takes every free descriptor of this process under a lowered soft
// RLIMIT_NOFILE, so that the next accept fails with EMFILE; gives them back
// and restores the limit when destroyed.
class DescriptorFlood {
 public:
  DescriptorFlood() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowest_free);
    rlimit low = saved_;
    low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, static_cast<rlim_t>(lowest_free) + 64);
    ready_ = lowest_free >= 0 && ::setrlimit(RLIMIT_NOFILE, &low) == 0;
    for (int fd; ready_ && (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
    ready_ = ready_ && errno == EMFILE;
  }
  ~DescriptorFlood() {
    for (int fd : held_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  DescriptorFlood(const DescriptorFlood&) = delete;
  DescriptorFlood& operator=(const DescriptorFlood&) = delete;

  bool ready() const { return ready_; }

 private:
  rlimit saved_{};
  std::vector<int> held_;
  bool ready_ = false;
};

double process_cpu_seconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

TEST(MediaServerDescriptors, OutOfDescriptorsTheServerBacksOffAndAnswersAgainAfterwards) {
  const TempDir scratch;
  const fs::path dir = fs::canonical(scratch.path());
  write_file(dir / "clip.txt", "still here");
  MediaServer server(MediaServerOptions{dir});
  const MediaServerInfo& info = server.start();

  // The client's socket is made first; it connects once nothing is left for
  // the server's accept.
  const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(client, 0);
  timeval wait_limit{30, 0};
  ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait_limit, sizeof wait_limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port_of(info.base));
  {
    DescriptorFlood flood;
    ASSERT_TRUE(flood.ready());
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // CPU used by the whole process over a window in which the pending
    // connection cannot be accepted: a loop retrying at once would use about
    // the whole window; the bound leaves room for a loaded two-core machine.
    const double cpu_before = process_cpu_seconds();
    const auto wall_before = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2s);
    const double cpu = process_cpu_seconds() - cpu_before;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
    EXPECT_LT(cpu, 0.25 * wall) << "CPU seconds " << cpu << " over " << wall << " s";
  }

  const std::string request = get_request(info, dir / "clip.txt");
  ASSERT_EQ(::send(client, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  std::string reply;
  char buffer[4096];
  for (ssize_t n; (n = ::recv(client, buffer, sizeof buffer, 0)) > 0;)
    reply.append(buffer, static_cast<std::size_t>(n));
  ::close(client);
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK")) << reply;
  EXPECT_TRUE(reply.ends_with("\r\n\r\nstill here")) << reply;
  EXPECT_TRUE(exchange(port_of(info.base), request).starts_with("HTTP/1.1 200 OK"));

  const std::string log = read_file(dir / kMediaLogName);
  EXPECT_EQ(count_of(log, "] ACCEPT OK after "), 1u) << log;
  EXPECT_LE(count_of(log, "] ACCEPT ERR "), 1u) << log;
}

// A newcomer takes the slot of a silent connection only: one whose head has
// not arrived and which has nothing unread waiting on its socket.
TEST(ConnectionSlots, OnlyASilentConnectionGivesItsSlotUp) {
  int a[2], b[2], c[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, a), 0);
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, b), 0);
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, c), 0);
  ConnectionSlots slots(1, 0ms);
  std::optional<ConnectionSlots::Ticket> first(slots.admit(a[0]));
  ASSERT_EQ(::send(a[1], "GET", 3, MSG_NOSIGNAL), 3);  // sent, not read yet: not silent

  std::atomic<bool> admitted = false;
  std::optional<ConnectionSlots::Ticket> second;
  std::thread newcomer([&] {
    second.emplace(slots.admit(b[0]));
    admitted = true;
  });
  pollfd closed{a[1], POLLIN, 0};
  EXPECT_EQ(::poll(&closed, 1, 300), 0) << "a connection with unread bytes was dropped";
  char head[3];
  ASSERT_EQ(::recv(a[0], head, sizeof head, 0), 3);  // read: now silent
  EXPECT_TRUE(eventually([&] { return admitted.load(); }));
  newcomer.join();
  EXPECT_EQ(::recv(a[1], head, sizeof head, 0), 0) << "the dropped connection was shut down";
  EXPECT_TRUE(first->dropped());
  EXPECT_FALSE(first->head_read());
  first.reset();

  // A connection whose head arrived keeps its slot until it ends.
  ASSERT_TRUE(second->head_read());
  admitted = false;
  std::optional<ConnectionSlots::Ticket> third;
  std::thread waiting([&] {
    third.emplace(slots.admit(c[0]));
    admitted = true;
  });
  pollfd still{b[1], POLLIN, 0};
  EXPECT_EQ(::poll(&still, 1, 300), 0) << "a connection past its head was dropped";
  second.reset();
  EXPECT_TRUE(eventually([&] { return admitted.load(); }));
  waiting.join();
  EXPECT_EQ(slots.dropped(), 1u);
  third.reset();
  for (int fd : {a[0], a[1], b[0], b[1], c[0], c[1]}) ::close(fd);
}

// A request head followed by a part of the announced body: the server
// holds the connection while it waits for the rest.
std::string upload_head(const MediaServerInfo& info, const fs::path& file) {
  return "POST /" + info.token + "/stream?path=" + url_encode(file.string()) +
         " HTTP/1.1\r\nContent-Length: 10\r\n\r\n12";
}

TEST(MediaServerConnections, ABusyServerServesTheNextClientOnceASlotIsFree) {
  const TempDir scratch;
  const fs::path dir = fs::canonical(scratch.path());
  write_file(dir / "clip.txt", "x");
  MediaServerOptions options{dir};
  options.max_connections = 2;
  MediaServer server(options);
  server.register_root(dir);
  const MediaServerInfo& info = server.start();
  const std::uint16_t port = port_of(info.base);

  // Two uploads whose bodies stopped coming hold both slots.
  WireClient first(port), second(port);
  for (WireClient* silent : {&first, &second}) {
    silent->send(upload_head(info, dir / "up.bin"));
    ASSERT_TRUE(silent->wait_until_read_by_server(kStateWait));
  }
  WireClient third(port);
  timeval wait_limit{30, 0};
  ::setsockopt(third.fd(), SOL_SOCKET, SO_RCVTIMEO, &wait_limit, sizeof wait_limit);
  third.send(get_request(info, dir / "clip.txt"));
  third.finish_sending();
  pollfd answer{third.fd(), POLLIN, 0};
  EXPECT_EQ(::poll(&answer, 1, 300), 0) << "the third client was served while both slots were taken";

  first.reset();
  EXPECT_TRUE(third.read_to_end().starts_with("HTTP/1.1 200 OK"));
  second.reset();
  // The server's connection threads may still be appending to their log in
  // the folder after the last reply: the folder's removal ignores errors.
}

// 70 connections that never finish their request head, more than the
// server's 64 slots, with the program's 60 s receive time-out: a request
// that follows them is answered at once (the deadline below is generous,
// far under the time-out), and the oldest silent ones are dropped for it.
TEST(MediaServerConnections, SilentConnectionsDoNotKeepARequestWaiting) {
  const TempDir scratch;
  const fs::path dir = fs::canonical(scratch.path());
  write_file(dir / "clip.txt", "served");
  MediaServer server(MediaServerOptions{dir});
  const MediaServerInfo& info = server.start();
  const std::uint16_t port = port_of(info.base);

  std::vector<std::unique_ptr<WireClient>> silent;
  for (int i = 0; i < 70; ++i) {
    silent.push_back(std::make_unique<WireClient>(port));
    silent.back()->send("GET /");
  }
  // The server has accepted them all (in order) once it read the last one.
  ASSERT_TRUE(silent.back()->wait_until_read_by_server(kStateWait));

  const auto start = std::chrono::steady_clock::now();
  WireClient client(port);
  timeval wait_limit{20, 0};
  ::setsockopt(client.fd(), SOL_SOCKET, SO_RCVTIMEO, &wait_limit, sizeof wait_limit);
  client.send(get_request(info, dir / "clip.txt"));
  client.finish_sending();
  const std::string reply = client.read_to_end();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK")) << reply;
  EXPECT_TRUE(reply.ends_with("\r\n\r\nserved")) << reply;
  EXPECT_LT(waited, 15s) << "the request waited for the silent connections' time-out";
  EXPECT_TRUE(eventually([&] {
    return count_of(read_file(dir / kMediaLogName), "] CONN DROPPED before its request head\n") >= 7;
  })) << read_file(dir / kMediaLogName);
}

}  // namespace
}  // namespace vellicor
