// Runs one media server for bench/media.sh.
//   media_serve LOG_DIR     prints "<base>/<token>" and serves until killed
//   media_serve --free-port prints a loopback port that is free right now
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "stream/media_server.h"

namespace {

int print_free_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    return 1;
  std::printf("%u\n", ntohs(addr.sin_port));
  ::close(fd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: media_serve LOG_DIR | --free-port\n");
    return 2;
  }
  if (std::string(argv[1]) == "--free-port") return print_free_port();
  vellicor::MediaServer server(vellicor::MediaServerOptions{argv[1]});
  const vellicor::MediaServerInfo& info = server.start();
  std::printf("%s/%s\n", info.base.c_str(), info.token.c_str());
  std::fflush(stdout);
  for (;;) ::pause();
}
