// A document streamed through the media server's upload route in chunks and
// finished with docx_finish, as the page does it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "commands/files/files_fixture.h"
#include "stream/media_server.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

// Works on bytes, so a UTF-8 character of three bytes becomes three escapes, and a space becomes
// %20. The slash is escaped as well, because the path travels as one query value. The unsigned
// type keeps bytes above 127 valid for isalnum.
std::string percent_encode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // Room for the percent sign, two hex digits and the closing null.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// Sends one POST and answers the status line of the reply.
std::string post(const MediaServerInfo& info, const std::string& path, const std::string& body) {
  // The port is what follows the last colon of the base address; a base ending in ":8080" gives
  // 8080.
  int port = std::stoi(info.base.substr(info.base.rfind(':') + 1));
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return "connect failed";
  }
  // append=1 adds the body to what the file already holds, and "Connection: close" lets the
  // receive loop end when the server closes its side.
  std::string request = "POST /" + info.token + "/stream?path=" + percent_encode(path) +
                        "&append=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buf[4096];
  ssize_t n;
  while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  // Without a line break in the reply, find gives npos and the whole reply is returned, so an
  // empty reply stays an empty string.
  return reply.substr(0, reply.find("\r\n"));
}

TEST_F(FilesFixture, ChunksUploadedThroughTheMediaServerFinishUnderAFreeName) {
  MediaServer server(MediaServerOptions{temp()});
  server.register_root(temp());
  const MediaServerInfo& info = server.start();

  std::string tmp = ok("docx_temp_path", json::object());
  // The first chunk, 1 MiB, is far larger than a usual socket read; the short second one shows
  // that chunks are joined in order.
  std::string chunk_a(1 << 20, 'a'), chunk_b = "PK-end";
  EXPECT_EQ(post(info, tmp, chunk_a), "HTTP/1.1 200 OK");
  EXPECT_EQ(post(info, tmp, chunk_b), "HTTP/1.1 200 OK");

  fs::path out = root() / "docs" / "证据.docx";
  fs::create_directories(out);  // the name is taken by a folder
  ok("docx_finish", {{"docx_path", tmp}, {"out_path", out.string()}});
  EXPECT_EQ(read(root() / "docs" / "证据 (2).docx"), chunk_a + chunk_b);
  EXPECT_FALSE(fs::exists(tmp));
}

}  // namespace
}  // namespace vellicor::testing
