/*
 * Sends hand-written HTTP requests to a running media server and compares the raw replies, headers
 * included, with expected text. One server, its token and its scratch folder are shared by the
 * whole suite, so a test writes the files it needs, talks to the server through the port, then
 * checks the reply and, where it matters, the disk and the log. Nothing is reset between tests:
 * files, links and log lines made by one are still there for the next. Uploads are tried both
 * inside the registered "root" folder and beside it.
 */
#include "stream/media_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "image/canvas_jpeg.h"
#include "image/image_decode.h"
#include "stream/media_log.h"
#include "stream/wire_client.h"
#include "support/temp_dir.h"
#include "support/waiting.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using namespace vellicor::testing;

// Builds the full reply expected for a text answer. The body repeats the status, so plain(403,
// "forbidden") has the body "403 forbidden" and Content-Length 13. Tests compare it for equality,
// so a changed header order or spelling in the server fails them.
std::string plain(int status, const std::string& message) {
  std::string body = std::to_string(status) + " " + message;
  return "HTTP/1.1 " + body +
         "\r\nContent-Type: text/plain\r\nConnection: close\r\nAccess-Control-Allow-Origin: app://localhost\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// One server for the whole suite (a started server runs until the process
// ends), with a short receive time-out and a 1 MiB upload bound.
class MediaServerWire : public ::testing::Test {
 protected:
  // Runs once, before the first test. The folders must exist before the server gets them, and the
  // root is registered before start(), whose result supplies the port and token to the helpers
  // below.
  static void SetUpTestSuite() {
    scratch_ = new TempDir;
    // Links in the temporary folder's own path are resolved here, so paths built from dir_ contain
    // no symbolic link except those a test creates itself. The link refusals then test just those.
    dir_ = new fs::path(fs::canonical(scratch_->path()));
    fs::create_directories(*dir_ / "log");
    fs::create_directories(*dir_ / "root" / "sub");
    // A sibling of "root" that is not registered, used as the target of uploads that must be
    // refused.
    fs::create_directories(*dir_ / "outside");
    // The bound is 1 << 20 = 1048576 bytes, so 1048577 is the smallest length that gets 413 in the
    // tests below.
    server_ = new MediaServer(MediaServerOptions{*dir_ / "log", std::chrono::milliseconds(1000), 1 << 20});
    server_->register_root(*dir_ / "root");
    info_ = server_->start();
  }
  // Leaves server_ allocated, because a started server still runs after the last test.
  static void TearDownTestSuite() {
    delete dir_;
    delete scratch_;
  }

  // An empty rel yields the scratch folder with a trailing slash, which lets a test append a file
  // name as raw text.
  static fs::path path(const std::string& rel) { return *dir_ / rel; }
  static std::uint16_t port() { return port_of(info_.base); }
  // The path is percent-encoded but extra is appended as it stands, so extra must begin with "&"
  // and be encoded already.
  static std::string stream_target(const fs::path& file, const std::string& extra = "") {
    return "/" + info_.token + "/stream?path=" + url_encode(file.string()) + extra;
  }
  // The blank line that ends the head follows headers directly, so a non-empty headers must end
  // each of its lines with "\r\n".
  static std::string get(const std::string& method, const fs::path& file, const std::string& headers = "") {
    return exchange(port(), method + " " + stream_target(file) + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n");
  }
  // Adds no Content-Length of its own. Tests pass it in headers, which lets them leave it out or
  // announce a length that differs from the body.
  static std::string post(const fs::path& file, const std::string& extra, const std::string& headers,
                          const std::string& body) {
    return exchange(port(), "POST " + stream_target(file, extra) + " HTTP/1.1\r\n" + headers + "\r\n" + body);
  }
  // Reads the file afresh at every call, so a polling check sees lines written since the previous
  // call.
  static std::string log_text() { return read_file(*dir_ / "log" / kMediaLogName); }

  // Static because gtest creates a new fixture object for each test, while the server and its
  // folder must outlive them all.
  static inline TempDir* scratch_;
  static inline fs::path* dir_;
  static inline MediaServer* server_;
  static inline MediaServerInfo info_;
};

// Byte i is 'A' + i % 26, so a range that is off by one shows in the body: bytes 10-19 are
// "KLMNOPQRST".
std::string hundred_bytes() {
  std::string s;
  for (int i = 0; i < 100; ++i) s.push_back(static_cast<char>('A' + i % 26));
  return s;
}

TEST_F(MediaServerWire, ServesWholeFilesAndOneRangeWithExactHeads) {
  const std::string data = hundred_bytes();
  write_file(path("clip.mp4"), data);
  const std::string common = "Accept-Ranges: bytes\r\nConnection: close\r\n";
  // method_body is empty for HEAD while Content-Length stays 100, since a HEAD reply describes the
  // body it leaves out.
  auto whole = [&](const std::string& method_body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\n" + common +
           "Content-Length: 100\r\nAccess-Control-Allow-Origin: app://localhost\r\nX-Total-Length: 100\r\n\r\n" +
           method_body;
  };
  // Both ends are inclusive, hence the + 1: 10-19 is 10 bytes long. X-Total-Length and the number
  // after "/" keep the full size of 100.
  auto partial = [&](int first, int last, bool with_body) {
    return "HTTP/1.1 206 Partial Content\r\nContent-Type: video/mp4\r\n" + common +
           "Content-Length: " + std::to_string(last - first + 1) +
           "\r\nAccess-Control-Allow-Origin: app://localhost\r\nX-Total-Length: 100\r\nContent-Range: bytes " +
           std::to_string(first) + "-" + std::to_string(last) + "/100\r\n\r\n" +
           (with_body ? data.substr(first, last - first + 1) : "");
  };
  // A range reaching past the end is clamped: 90-1000 becomes 90-99, and the last 500 bytes of 100
  // become 0-99. A range that cannot be served (start at 100, reversed, several ranges, "Bytes"
  // with a capital) is ignored and answered with 200 and the whole file, not with an error. The
  // header name and the method HEAD are matched in either case, and PUT is answered like GET.
  struct Case {
    std::string method, headers, want;
  } cases[] = {
      {"GET", "", whole(data)},
      {"PUT", "", whole(data)},
      {"GET", "Range: bytes=0-\r\n", partial(0, 99, true)},
      {"GET", "Range: bytes=-500\r\n", partial(0, 99, true)},
      {"GET", "range: bytes=10-19\r\n", partial(10, 19, true)},
      {"GET", "Range: bytes=90-1000\r\n", partial(90, 99, true)},
      {"GET", "Range: bytes=100-\r\n", whole(data)},
      {"GET", "Range: bytes=5-2\r\n", whole(data)},
      {"GET", "Range: bytes=0-1,5-6\r\n", whole(data)},
      {"GET", "Range: Bytes=0-\r\n", whole(data)},
      {"HEAD", "", whole("")},
      {"head", "Range: bytes=10-19\r\n", partial(10, 19, false)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(get(c.method, path("clip.mp4"), c.headers), c.want) << c.method << " " << c.headers;
}

TEST_F(MediaServerWire, ImagesAreNotCachedAndEmptyFilesHaveNoRange) {
  // The upper-case extension must still give image/png. An image reply also carries Cache-Control:
  // no-store, which the video replies above do not have.
  write_file(path("shot.PNG"), "png!");
  EXPECT_EQ(get("GET", path("shot.PNG")),
            "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nAccept-Ranges: bytes\r\nConnection: close\r\n"
            "Content-Length: 4\r\nAccess-Control-Allow-Origin: app://localhost\r\nCache-Control: no-store\r\n"
            "X-Total-Length: 4\r\n\r\npng!");
  // A file of length 0 has no last byte, so even a suffix range selects nothing and the reply is a
  // plain 200 without Content-Range.
  write_file(path("empty"), "");
  EXPECT_EQ(get("GET", path("empty"), "Range: bytes=-5\r\n"),
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\n"
            "Connection: close\r\nContent-Length: 0\r\nAccess-Control-Allow-Origin: app://localhost\r\n"
            "X-Total-Length: 0\r\n\r\n");
}

TEST_F(MediaServerWire, DecodesThePathParameter) {
  write_file(path("a b+%zz.txt"), "odd");
  // Written by hand instead of through url_encode to reach the decoder's edge cases: "%20" becomes
  // a space, "+" stays a plus sign, and "%zz" is kept because it is not a hexadecimal escape. The
  // result must name the file "a b+%zz.txt".
  const std::string target = "/" + info_.token + "/stream?path=" + path("").string() + "a%20b+%zz.txt";
  std::string reply = exchange(port(), "GET " + target + " HTTP/1.1\r\n\r\n");
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply;
  EXPECT_TRUE(reply.ends_with("\r\n\r\nodd"));
}

TEST_F(MediaServerWire, RefusedRequestsGetPlainTextAnswers) {
  write_file(path("clip.mp4"), hundred_bytes());
  const std::string file = url_encode(path("clip.mp4").string());
  // An empty token and one lacking its last character are refused like a wrong one. With
  // "?path=%2Ftmp" right after the token there is no second slash in the target, so no token
  // segment can be split off and the answer is 404, not 403. An encoded zero byte is refused even
  // though the text before it names an existing file, and a folder counts as a file not found.
  struct Case {
    std::string request, want;
  } cases[] = {
      {"GET /" + std::string(32, '0') + "/stream?path=" + file + " HTTP/1.1\r\n\r\n", plain(403, "forbidden")},
      {"GET //stream?path=" + file + " HTTP/1.1\r\n\r\n", plain(403, "forbidden")},
      {"GET /" + info_.token.substr(0, info_.token.size() - 1) + "/stream?path=" + file + " HTTP/1.1\r\n\r\n",
       plain(403, "forbidden")},
      {"GET /" + info_.token + "/stream HTTP/1.1\r\n\r\n", plain(400, "bad request")},
      {"GET /" + info_.token + "/stream?append=1 HTTP/1.1\r\n\r\n", plain(400, "missing path")},
      {"GET /" + info_.token + "?path=%2Ftmp%2Fclip.mp4 HTTP/1.1\r\n\r\n", plain(404, "not found")},
      {"GET /" + info_.token + "/stream?path=" + file + "%00.txt HTTP/1.1\r\n\r\n", plain(400, "bad path")},
      {"GET /" + info_.token + "/stream?path=" + url_encode(path("missing.mp4").string()) + " HTTP/1.1\r\n\r\n",
       plain(404, "file not found")},
      {"GET /" + info_.token + "/stream?path=" + url_encode(path("root").string()) + " HTTP/1.1\r\n\r\n",
       plain(404, "file not found")},
  };
  for (const Case& c : cases) EXPECT_EQ(exchange(port(), c.request), c.want) << c.request;
}

TEST_F(MediaServerWire, PreflightNeedsNoToken) {
  // The method is in lower case and the target has no token, yet the answer is the full set of
  // CORS headers. Browsers send a preflight on their own, before the real request.
  EXPECT_EQ(exchange(port(), "options /anything HTTP/1.1\r\nOrigin: app://localhost\r\n\r\n"),
            "HTTP/1.1 204 No Content\r\nAccess-Control-Allow-Origin: app://localhost\r\n"
            "Access-Control-Allow-Methods: GET, HEAD, POST, OPTIONS\r\nAccess-Control-Allow-Headers: Content-Type\r\n"
            "Access-Control-Max-Age: 86400\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

TEST_F(MediaServerWire, HeadSplitAcrossReadsIsRecognised) {
  write_file(path("split.bin"), "xyz");
  WireClient client(port());
  // The first part stops one byte short of the blank line, so the server has to find "\r\n\r\n"
  // across the join of two reads.
  client.send("GET " + stream_target(path("split.bin")) + " HTTP/1.1\r\n\r");
  // Without this wait the kernel could deliver both parts in a single read, and the test would
  // pass without exercising the split.
  ASSERT_TRUE(client.wait_until_read_by_server(kStateWait)) << "the server never read the first part";
  client.send("\n");
  std::string reply = client.read_to_end();
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply;
  EXPECT_TRUE(reply.ends_with("\r\n\r\nxyz"));
}

TEST_F(MediaServerWire, OversizedHeadGets431) {
  const std::string filler = "X-Filler: " + std::string(70 * 1024, 'a') + "\r\n";
  WireClient client(port());
  // Sends 66 KiB of a header line that never ends, so the refusal has to come from the size alone
  // and not from a finished head.
  client.send("GET " + stream_target(path("clip.mp4")) + " HTTP/1.1\r\n" + filler.substr(0, 66 * 1024));
  EXPECT_EQ(client.read_to_end(), plain(431, "request header fields too large"));
}

TEST_F(MediaServerWire, SilentClientIsCutOffAfterTheReceiveTimeout) {
  WireClient client(port());
  client.send("GET /" + info_.token + "/str");
  auto started = std::chrono::steady_clock::now();
  // A head that stays unfinished ends in a closed connection with no reply, unlike the malformed
  // requests above, which get a status.
  EXPECT_EQ(client.read_to_end(), "");
  // The clock starts after the send, when part of the 1000 ms time-out may already have passed, so
  // 900 ms is the lower limit.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
  // Polled, because the client can see the connection close before the error line is in the log.
  EXPECT_TRUE(eventually([] { return log_text().find("CONN ERR ") != std::string::npos; })) << log_text();
}

TEST_F(MediaServerWire, ClientLeavingInTheMiddleOfALargeGetLeavesTheServerRunning) {
  {
    int fd = ::open(path("big.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Extends the file to 256 << 20 = 268435456 bytes without writing them. That is far more than
    // socket buffers hold, so the server is still sending when the client leaves.
    ASSERT_EQ(::ftruncate(fd, off_t{256} << 20), 0);
    ::close(fd);
  }
  {
    WireClient client(port());
    client.send("GET " + stream_target(path("big.bin")) + " HTTP/1.1\r\n\r\n");
    // Reading the start of the reply first makes sure that the transfer is under way before the
    // connection is reset.
    ASSERT_TRUE(client.read_some(65536).starts_with("HTTP/1.1 200 OK\r\n"));
    client.reset();
  }
  // Which error the server meets depends on timing: the reset itself, or a write to a connection
  // already gone. Either one counts.
  auto broken = [] {
    const std::string log = log_text();
    return log.find("CONN ERR Connection reset") != std::string::npos ||
           log.find("CONN ERR Broken pipe") != std::string::npos;
  };
  EXPECT_TRUE(eventually(broken)) << log_text();
  // Writing to a broken connection raises SIGPIPE, which by default ends the process, so a later
  // request that succeeds shows that the server survived.
  write_file(path("after.txt"), "still here");
  EXPECT_TRUE(get("GET", path("after.txt")).ends_with("\r\n\r\nstill here"));
}

TEST_F(MediaServerWire, LogRecordsRequestsWithoutTheToken) {
  write_file(path("logged.txt"), "x");
  get("GET", path("logged.txt"));
  // This request and the next carry the token in odd places, right before the query and behind
  // another segment, where cutting out the first path segment alone might miss it.
  exchange(port(), "GET /" + info_.token + "?path=%2Fx HTTP/1.1\r\n\r\n");
  exchange(port(), "GET /x/" + info_.token + "/y?path=/x HTTP/1.1\r\n\r\n");
  // Read at once, without polling, so the lines of a request must be in the log by the time its
  // exchange has returned.
  const std::string log = log_text();
  // Searches the whole shared log, so it also covers the requests of the tests that ran earlier.
  EXPECT_EQ(log.find(info_.token), std::string::npos);
  EXPECT_NE(log.find("] REQ GET //stream?path=" + url_encode(path("logged.txt").string()) + "\n"), std::string::npos);
  EXPECT_NE(log.find("] RESP 200 application/octet-stream len=1\n"), std::string::npos);
  EXPECT_NE(log.find("] RESP 404 not found\n"), std::string::npos);
}

TEST_F(MediaServerWire, UploadAppendsInPartsAndReplaces) {
  const fs::path file = path("root/sub/doc.bin");
  // Appending to a file that does not exist yet creates it. The next upload, with its length
  // written "+5", joins on to give "hello world".
  EXPECT_EQ(post(file, "&append=1", "Content-Length: 6\r\n", "hello "), plain(200, "OK")) << log_text();
  EXPECT_EQ(post(file, "&append=1", "Content-Length: +5\r\n", "world"), plain(200, "OK"));
  EXPECT_EQ(read_file(file), "hello world");
  // Only "1" switches appending on, so "true" replaces the file. The bytes after the announced 3
  // are dropped, which leaves "new".
  EXPECT_EQ(post(file, "&append=true", "Content-Length: 3\r\n", "newEXTRA"), plain(200, "OK"));
  EXPECT_EQ(read_file(file), "new");
}

TEST_F(MediaServerWire, UploadRefusals) {
  // Two links lead out of the root: one as a folder on the way to the file, the other as the file
  // name itself. The second may be created before its target exists.
  fs::create_symlink(path("outside"), path("root/link-out"));
  fs::create_symlink(path("outside/target.txt"), path("root/sub/leaf-link"));
  write_file(path("outside/target.txt"), "keep");
  // ".." is refused by its spelling, although root/sub/../x.bin would end up inside the root. A
  // missing parent folder gives 403. "root-evil" merely begins with the same letters as "root", so
  // roots must be compared by whole path components. A trailing slash means a folder, even where
  // root/new does not exist.
  struct Case {
    fs::path file;
    std::string headers, body, want;
  } cases[] = {
      {path("root/sub/../x.bin"), "Content-Length: 1\r\n", "x", plain(400, "bad path")},
      {path("root/nope/x.bin"), "Content-Length: 1\r\n", "x", plain(403, "path not allowed")},
      {path("outside/x.bin"), "Content-Length: 1\r\n", "x", plain(403, "path not allowed")},
      {path("root/link-out/x.bin"), "Content-Length: 1\r\n", "x", plain(403, "path not allowed")},
      {path("root-evil/x.bin"), "Content-Length: 1\r\n", "x", plain(403, "path not allowed")},
      {path("root/x.bin"), "", "", plain(400, "missing content-length")},
      {path("root/x.bin"), "Content-Length: ten\r\n", "", plain(400, "missing content-length")},
      {path("root/x.bin"), "Content-Length: 0\r\n", "", plain(400, "empty body")},
      {path("root/x.bin"), "Content-Length: 1048577\r\n", "", plain(413, "payload too large")},
      {path("root/sub/leaf-link"), "Content-Length: 4\r\n", "evil", plain(403, "path not allowed")},
      {path("root/sub"), "Content-Length: 1\r\n", "x", plain(409, "path is a folder")},
      {path("root/sub/"), "Content-Length: 1\r\n", "x", plain(409, "path is a folder")},
      {path("root/new/"), "Content-Length: 1\r\n", "x", plain(409, "path is a folder")},
  };
  // Created so that the refusal comes from its place outside the root and not from a missing
  // parent folder.
  fs::create_directories(path("root-evil"));
  for (const Case& c : cases) EXPECT_EQ(post(c.file, "", c.headers, c.body), c.want) << c.file;
  // A refusal must also leave nothing behind: no new file on either side, and the linked target
  // keeps its text.
  EXPECT_FALSE(fs::exists(path("root/x.bin")));
  EXPECT_FALSE(fs::exists(path("outside/x.bin")));
  EXPECT_EQ(read_file(path("outside/target.txt")), "keep");
}

TEST_F(MediaServerWire, ShortUploadLeavesTheFileUntouched) {
  const fs::path file = path("root/short.bin");
  write_file(file, "before");
  // The head announces 10 bytes and 6 arrive. Both modes must keep the old content, so an append
  // may not add the part that did arrive.
  for (const std::string extra : {"", "&append=1"})
    EXPECT_EQ(post(file, extra, "Content-Length: 10\r\n", "123456"), plain(400, "short body")) << extra;
  EXPECT_EQ(read_file(file), "before");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(path("root"))) left.push_back(entry.path().filename());
  // No name starting with ".vellicor" may remain in the root after the failed uploads.
  EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.starts_with(".vellicor"); }),
            0);
}

// A w x h opaque RGBA frame whose samples follow their position.
std::string frame_rgba(int w, int h) {
  // Four bytes a pixel, row by row, w * h * 4 in all. Samples wrap at 8 bits, so x = 29 gives 261
  // - 256 = 5. Pixel (2, 3) is 18, 15, 1, 255.
  std::string px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px += {static_cast<char>(x * 9), static_cast<char>(y * 5), static_cast<char>(x ^ y), static_cast<char>(255)};
  return px;
}

TEST_F(MediaServerWire, FrameUploadIsStoredAsThePngOfItsPixels) {
  const fs::path file = path("root/sub/cam@1.00.png");
  write_file(path("root/frames-old.png"), "old");
  // Width and height differ, so swapping them would show. The body is 37 * 21 * 4 = 3108 bytes.
  const std::string px = frame_rgba(37, 21);
  const std::string length = "Content-Length: " + std::to_string(px.size()) + "\r\n";
  EXPECT_EQ(post(file, "&rgba=37x21", length, px), plain(200, "OK")) << log_text();
  const std::string png = read_file(file);
  auto image = decode_image(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), ImageFormat::Png);
  ASSERT_TRUE(image) << image.error();
  EXPECT_EQ(image->width, 37u);
  EXPECT_EQ(image->height, 21u);
  std::string rgb;
  // The stored picture has no alpha, so the expected samples drop every fourth byte.
  for (std::size_t i = 0; i < px.size(); i += 4) rgb += px.substr(i, 3);
  EXPECT_EQ(std::string(image->pixels.begin(), image->pixels.end()), rgb);
  // Replaces the file, even when asked to append.
  EXPECT_EQ(post(path("root/frames-old.png"), "&append=1&rgba=37x21", length, px), plain(200, "OK"));
  // The same pixels must give the same file byte for byte, so encoding may not depend on the path
  // or on timing.
  EXPECT_EQ(read_file(path("root/frames-old.png")), png);
}

TEST_F(MediaServerWire, FrameArrivingInPiecesIsStoredWhole) {
  // Each piece is read by the server before the next is sent, so the encoder starts slices while
  // later rows are still missing; the stored picture must be the whole frame all the same.
  const std::string px = frame_rgba(512, 250);
  const fs::path file = path("root/sub/pieces.png");
  WireClient client(port());
  client.send("POST " + stream_target(file, "&rgba=512x250") +
              " HTTP/1.1\r\nContent-Length: " + std::to_string(px.size()) + "\r\n\r\n");
  std::size_t sent = 0;
  // A row is 512 * 4 = 2048 bytes, and these sizes cut across rows. After 1000 + 77777 bytes the
  // cut lies inside a pixel (78777 % 4 = 1), and the 3-byte piece completes it. The six pieces
  // make 310827 of 512000 bytes; the rest follows after the loop.
  for (std::size_t piece : {1000u, 77777u, 3u, 130000u, 2048u, 99999u}) {
    client.send(std::string_view(px).substr(sent, piece));
    sent += piece;
    ASSERT_TRUE(client.wait_until_read_by_server(std::chrono::seconds(10)));
  }
  client.send(std::string_view(px).substr(sent));
  client.finish_sending();
  EXPECT_EQ(client.read_to_end(), plain(200, "OK")) << log_text();
  const std::string png = read_file(file);
  auto image = decode_image(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), ImageFormat::Png);
  ASSERT_TRUE(image) << image.error();
  std::string rgb;
  for (std::size_t i = 0; i < px.size(); i += 4) rgb += px.substr(i, 3);
  EXPECT_EQ(std::string(image->pixels.begin(), image->pixels.end()), rgb);
}

TEST_F(MediaServerWire, FrameUploadRefusals) {
  write_file(path("root/keep.png"), "keep");
  const std::string px = frame_rgba(2, 2);
  // The length must equal width * height * 4, so 2x2 needs 16 and a body of 12 is refused. For
  // 1024x1024 the length 4194304 does match but exceeds the upload bound, and the answer comes
  // although no body is sent.
  struct Case {
    fs::path file;
    std::string extra, headers, body, want;
  } cases[] = {
      {path("outside/f.png"), "&rgba=2x2", "Content-Length: 16\r\n", px, plain(403, "path not allowed")},
      {path("root/sub/../f.png"), "&rgba=2x2", "Content-Length: 16\r\n", px, plain(400, "bad path")},
      {path("root/sub"), "&rgba=2x2", "Content-Length: 16\r\n", px, plain(409, "path is a folder")},
      {path("root/keep.png"), "&rgba=2x0", "Content-Length: 16\r\n", px, plain(400, "bad size")},
      {path("root/keep.png"), "&rgba=2x2", "", px, plain(400, "missing content-length")},
      {path("root/keep.png"), "&rgba=2x2", "Content-Length: 12\r\n", px.substr(0, 12),
       plain(400, "body does not match the size")},
      {path("root/keep.png"), "&rgba=1024x1024", "Content-Length: 4194304\r\n", "", plain(413, "payload too large")},
      {path("root/keep.png"), "&rgba=2x2", "Content-Length: 16\r\n", px.substr(0, 10), plain(400, "short body")},
  };
  for (const Case& c : cases) EXPECT_EQ(post(c.file, c.extra, c.headers, c.body), c.want) << c.file << c.extra;
  EXPECT_EQ(read_file(path("root/keep.png")), "keep");
  EXPECT_FALSE(fs::exists(path("outside/f.png")));
}

TEST_F(MediaServerWire, ReencodeAnswersTheCanvasJpegOfAPlainPngAndRefusesTheRest) {
  // A plain opaque PNG: the frame encoder's (8-bit RGB, no colour chunks).
  const std::string px = frame_rgba(37, 21);
  const std::string length = "Content-Length: " + std::to_string(px.size()) + "\r\n";
  const fs::path shot = path("root/shot.png");
  ASSERT_EQ(post(shot, "&rgba=37x21", length, px), plain(200, "OK"));
  const std::string png = read_file(shot);
  // The expected bytes come from calling the encoder directly, so this test checks that the server
  // passes on that result, not that the JPEG itself is right.
  Result<std::string, std::string> want = canvas_jpeg_of_png(
      std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), 75, kMaxDecodePixels);
  ASSERT_TRUE(want.ok()) << want.error();
  // quality is appended unencoded, so a caller can attach further parameters, as in
  // "75&size=20x11".
  const auto encode = [&](const std::string& method, const fs::path& file, const std::string& quality) {
    return exchange(port(), method + " /" + info_.token + "/encode?path=" + url_encode(file.string()) +
                                "&jpeg=" + quality + " HTTP/1.1\r\nHost: x\r\n\r\n");
  };
  const std::string answer = encode("GET", shot, "75");
  const std::size_t body = answer.find("\r\n\r\n");
  ASSERT_NE(body, std::string::npos) << answer;
  EXPECT_NE(answer.find("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"), std::string::npos)
      << answer.substr(0, body);
  EXPECT_EQ(answer.substr(body + 4), *want);
  Result<std::string, std::string> reduced =
      canvas_jpeg_of_png(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), 75, kMaxDecodePixels,
                         ImageSize{20, 11});
  ASSERT_TRUE(reduced.ok()) << reduced.error();
  const std::string reduced_answer = encode("GET", shot, "75&size=20x11");
  EXPECT_EQ(reduced_answer.substr(reduced_answer.find("\r\n\r\n") + 4), *reduced);
  // One pixel wider than the 37x21 source, so it would have to be enlarged.
  EXPECT_EQ(encode("GET", shot, "75&size=38x21"), plain(422, "unsupported image: not a reduction"));
  EXPECT_EQ(encode("GET", shot, "75&size=20"), plain(400, "bad size"));

  write_file(path("root/notes.txt"), "not a picture");
  EXPECT_EQ(encode("GET", path("root/notes.txt"), "75"), plain(422, "unsupported image: not a plain PNG"));
  EXPECT_EQ(encode("GET", path("root/missing.png"), "75"), plain(404, "file not found"));
  EXPECT_EQ(encode("GET", path("root/sub"), "75"), plain(404, "file not found"));
  // One byte over the bound that also limits uploads. The content is no PNG either, so the 413
  // shows that the size is checked before the format.
  write_file(path("root/huge.png"), std::string((1 << 20) + 1, 'x'));
  EXPECT_EQ(encode("GET", path("root/huge.png"), "75"), plain(413, "payload too large"));
  EXPECT_EQ(encode("GET", shot, "101"), plain(400, "bad quality"));
  EXPECT_EQ(encode("HEAD", shot, "75"), plain(405, "method not allowed"));
  EXPECT_EQ(encode("POST", shot, "75"), plain(405, "method not allowed"));
  // Encoding must leave the source file as it was.
  EXPECT_EQ(read_file(shot), png);
}

}  // namespace
}  // namespace vellicor
