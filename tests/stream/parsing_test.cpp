/*
 * Checks the parsing steps behind a media request on fixed strings, without a server or a socket.
 * Most tests walk a table of inputs and wanted results, where an empty optional stands for input
 * that is refused or ignored. The route tests read a request target and a token into either a
 * route or a refusal with status and text. The head test turns raw bytes into the request record
 * that the log-line test fills in by hand. The tests share nothing but the constant token, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "stream/byte_range.h"
#include "stream/content_type.h"
#include "stream/media_route.h"
#include "stream/request_head.h"

namespace vellicor {
namespace {

TEST(ParseU64Decimal, AcceptsOnlyPlainUnsignedDecimals) {
  // One leading plus sign is allowed, but no minus, no second sign and no space. The largest
  // 64-bit value passes, and the next number gives nothing instead of wrapping to 0.
  struct Case {
    const char* text;
    std::optional<std::uint64_t> want;
  } cases[] = {
      {"0", 0},
      {"+10", 10},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"ten", std::nullopt},
      {"-1", std::nullopt},
      {"1 ", std::nullopt},
      {"++1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_u64_decimal(c.text), c.want) << c.text;
}

TEST(ParseRangeHeader, OneRangeOrNone) {
  using R = std::optional<ByteRange>;
  // Ends are inclusive, so 100 bytes end at 99 and "-10" starts at 100 - 10 = 90. An end past the
  // last byte is clamped, while a start past it gives no range. Spaces around the numbers are
  // skipped, so "5- " is an open range. "-0" asks for no bytes, and a file of size 0 has none to
  // give.
  struct Case {
    std::optional<std::string_view> value;
    std::uint64_t size;
    R want;
  } cases[] = {
      {"bytes=0-", 100, ByteRange{0, 99}},
      {"bytes=-500", 100, ByteRange{0, 99}},
      {"bytes=-10", 100, ByteRange{90, 99}},
      {"bytes=10-19", 100, ByteRange{10, 19}},
      {"bytes=10-1000", 100, ByteRange{10, 99}},
      {"  bytes= 5 - 7 ", 100, ByteRange{5, 7}},
      {"bytes=+5-+7", 100, ByteRange{5, 7}},
      {"bytes=100-", 100, std::nullopt},
      {"bytes=5-2", 100, std::nullopt},
      {"bytes=0-1,5-6", 100, std::nullopt},
      {"Bytes=0-", 100, std::nullopt},
      {"bytes=5", 100, std::nullopt},
      {"bytes=5- ", 100, ByteRange{5, 99}},
      {"bytes=5-x", 100, std::nullopt},
      {"bytes=-0", 100, std::nullopt},
      {"bytes=-", 100, std::nullopt},
      {"bytes=-5", 0, std::nullopt},
      {"bytes=0-", 0, std::nullopt},
      {std::nullopt, 100, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_range_header(c.value, c.size), c.want) << c.value.value_or("<none>") << " size " << c.size;
}

TEST(MediaContentType, ByLowerCasedExtension) {
  // The extension is taken from the last path segment, so "/x.png/file" has none. A name that is
  // just ".png" counts as a hidden file without extension. Unknown extensions fall back to
  // application/octet-stream.
  struct Case {
    const char* path;
    const char* want;
  } cases[] = {
      {"/v/a.mp4", "video/mp4"},
      {"/v/a.M4V", "video/mp4"},
      {"a.m4a", "video/mp4"},
      {"a.mov", "video/quicktime"},
      {"a.mkv", "video/x-matroska"},
      {"a.webm", "video/webm"},
      {"a.ts", "video/mp2t"},
      {"a.MTS", "video/mp2t"},
      {"a.m2ts", "video/mp2t"},
      {"/s/shot.PNG", "image/png"},
      {"a.jpg", "image/jpeg"},
      {"a.jpeg", "image/jpeg"},
      {"a.gif", "image/gif"},
      {"a.bmp", "image/bmp"},
      {"a.webp", "image/webp"},
      {"a.tif", "image/tiff"},
      {"a.tiff", "image/tiff"},
      {"a.docx", "application/octet-stream"},
      {"/x/noext", "application/octet-stream"},
      {"/x.png/file", "application/octet-stream"},
      {"/x/.png", "application/octet-stream"},
  };
  for (const Case& c : cases) EXPECT_EQ(media_content_type(c.path), c.want) << c.path;
}

// 32 characters; the shortened variants below are cut from it.
constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

TEST(RouteMediaTarget, RefusalsInOrder) {
  // The first segment ends at the next slash, wherever that is. In "?path=%2Fa" there is no second
  // slash, hence 404; in "?path=/a" the slash lies in the query, the segment becomes the token
  // plus "?path=", and that is a wrong token, hence 403. Having no query at all is a "bad
  // request", while a query without path is a "missing path". In the last case size and quality
  // are both bad, and the size is reported.
  struct Case {
    std::string target;
    MediaRefusal want;
  } cases[] = {
      {"/", {404, "not found"}},
      {"/" + std::string(kToken) + "?path=%2Fa", {404, "not found"}},
      {"/" + std::string(kToken) + "?path=/a", {403, "forbidden"}},
      {"/wrong/stream?path=/a", {403, "forbidden"}},
      {"/" + std::string(kToken) + "x/stream?path=/a", {403, "forbidden"}},
      // The token is the only guard of reads: the empty one and every shortened one are refused.
      {"//stream?path=/a", {403, "forbidden"}},
      {"/" + std::string(kToken.substr(0, 31)) + "/stream?path=/a", {403, "forbidden"}},
      {"/" + std::string(kToken.substr(0, 1)) + "/stream?path=/a", {403, "forbidden"}},
      {"/" + std::string(kToken.substr(1)) + "/stream?path=/a", {403, "forbidden"}},
      {"/" + std::string(kToken) + "/stream", {400, "bad request"}},
      {"/" + std::string(kToken) + "/stream?append=1", {400, "missing path"}},
      {"/" + std::string(kToken) + "/stream?pat=/a", {400, "missing path"}},
      {"/" + std::string(kToken) + "/stream?path=/a%00b", {400, "bad path"}},
      {"/" + std::string(kToken) + "/stream?rgba=2x2", {400, "missing path"}},
      {"/" + std::string(kToken) + "/encode?jpeg=80", {400, "missing path"}},
      {"/" + std::string(kToken) + "/encode?path=/a&rgba=0x1&jpeg=101", {400, "bad size"}},
  };
  for (const Case& c : cases) {
    auto route = route_media_target(c.target, kToken);
    // Stops here on an accepted target, because error() has a meaning only for a refused one.
    ASSERT_FALSE(route.ok()) << c.target;
    EXPECT_EQ(route.error(), c.want) << c.target;
  }
}

TEST(RouteMediaTarget, PathAndAppendParameters) {
  // Incomplete or invalid escapes such as "%4" and "%zz" stay as text, and "+" is not a space.
  // "%ff" is not valid UTF-8 and becomes the replacement character U+FFFD. When a name is repeated
  // the later value wins, even if it switches append off again. Pieces without "=" and empty
  // pieces are skipped.
  struct Case {
    std::string query;
    std::string path;
    bool append;
  } cases[] = {
      {"path=%2Ftmp%2Fa%20b", "/tmp/a b", false},
      {"path=/a+b%zz%4", "/a+b%zz%4", false},
      {"path=%e4%b8%ad", "\xe4\xb8\xad", false},
      {"path=%ff", "\xef\xbf\xbd", false},
      {"path=", "", false},
      {"path=/a&append=1", "/a", true},
      {"append=1&path=/a&append=true", "/a", false},
      {"path=/a&append=01", "/a", false},
      {"path=/a&append=", "/a", false},
      {"path=/first&x=1&path=/second", "/second", false},
      {"pa&path=/a&&append=1", "/a", true},
  };
  // The segment after the token may also be empty, as in "/<token>/?path=...", with the same
  // result.
  for (const std::string name : {"stream", ""}) {
    for (const Case& c : cases) {
      auto route = route_media_target("/" + std::string(kToken) + "/" + name + "?" + c.query, kToken);
      ASSERT_TRUE(route.ok()) << c.query;
      EXPECT_EQ(route->path, c.path) << c.query;
      EXPECT_EQ(route->append, c.append) << c.query;
    }
  }
}

TEST(RouteMediaTarget, FrameAndJpegSizeParameters) {
  // "rgba=" (an uploaded frame's size) and "size=" (a re-encoded picture's) read sizes alike.
  const std::string base = "/" + std::string(kToken) + "/stream?path=/a.png&";
  auto plain = route_media_target(base + "append=1", kToken);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain->rgba, std::nullopt);
  EXPECT_EQ(plain->size, std::nullopt);
  // Each side runs from 1 to 16384, written in digits alone: unlike the plain decimals above, a
  // plus sign is refused. 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits.
  struct Case {
    std::string query;
    std::optional<FrameSize> want;  // nothing: refused with 400 "bad size"
  } cases[] = {
      {"=1920x1080", FrameSize{1920, 1080}},
      {"=1x1", FrameSize{1, 1}},
      {"=16384x16384", FrameSize{16384, 16384}},
      {"=", std::nullopt},
      {"=0x10", std::nullopt},
      {"=16385x1", std::nullopt},
      {"=10", std::nullopt},
      {"=10x", std::nullopt},
      {"=10X10", std::nullopt},
      {"=-1x5", std::nullopt},
      {"=+1x5", std::nullopt},
      {"=1x2x3", std::nullopt},
      {"=4294967297x1", std::nullopt},
  };
  for (const std::string name : {"rgba", "size"}) {
    // Picks the member that belongs to the parameter name, so one table serves both.
    const auto field = [&](const MediaRoute& r) { return name == "rgba" ? r.rgba : r.size; };
    for (const Case& c : cases) {
      auto route = route_media_target(base + name + c.query, kToken);
      if (c.want) {
        ASSERT_TRUE(route.ok()) << name << c.query;
        EXPECT_EQ(field(*route), c.want) << name << c.query;
      } else {
        ASSERT_FALSE(route.ok()) << name << c.query;
        EXPECT_EQ(route.error(), (MediaRefusal{400, "bad size"})) << name << c.query;
      }
    }
    auto later = route_media_target(base + name + "=3x4&" + name + "=5x6", kToken);
    ASSERT_TRUE(later.ok()) << name;
    EXPECT_EQ(field(*later), (FrameSize{5, 6})) << name << ": the later piece wins";
    // The valid first size must not be used as a fallback once a later one is bad.
    auto bad_later = route_media_target(base + name + "=2x2&" + name + "=bad", kToken);
    EXPECT_FALSE(bad_later.ok()) << name << ": a bad later piece is refused";
  }
  // Given together, the two sizes must not overwrite each other.
  auto both = route_media_target(base + "rgba=2x3&size=4x5", kToken);
  ASSERT_TRUE(both.ok());
  EXPECT_EQ(both->rgba, (FrameSize{2, 3}));
  EXPECT_EQ(both->size, (FrameSize{4, 5}));
}

TEST(RouteMediaTarget, JpegQualityParameter) {
  const std::string base = "/" + std::string(kToken) + "/encode?path=/a.png&";
  auto plain = route_media_target(base + "append=1", kToken);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain->jpeg, std::nullopt);
  // The value is a whole number from 0 to 100 in at most three digits: "007" is 7, but "0080" is
  // refused although it would be 80. A bad later value refuses the request even after a good one.
  struct Case {
    std::string query;
    std::optional<int> want;  // nothing: refused with 400 "bad quality"
  } cases[] = {
      {"jpeg=80", 80},
      {"jpeg=0", 0},
      {"jpeg=100", 100},
      {"jpeg=007", 7},
      {"jpeg=5&jpeg=9", 9},
      {"jpeg=", std::nullopt},
      {"jpeg=101", std::nullopt},
      {"jpeg=-1", std::nullopt},
      {"jpeg=8.5", std::nullopt},
      {"jpeg=0080", std::nullopt},
      {"jpeg=9&jpeg=x", std::nullopt},
  };
  for (const Case& c : cases) {
    auto route = route_media_target(base + c.query, kToken);
    if (c.want) {
      ASSERT_TRUE(route.ok()) << c.query;
      EXPECT_EQ(route->jpeg, c.want) << c.query;
      EXPECT_EQ(route->path, "/a.png") << c.query;
    } else {
      ASSERT_FALSE(route.ok()) << c.query;
      EXPECT_EQ(route.error(), (MediaRefusal{400, "bad quality"})) << c.query;
    }
  }
}

TEST(ParseRequestHead, RequestLineAndLastHeadersWin) {
  // The method keeps the case it was sent in, and several spaces count as one separator. Header
  // names match in either case, and the last one wins with its spaces trimmed: "bytes=3-4" over
  // "bytes=1-2", "+7" over 12. The line without a colon is skipped.
  MediaRequest r = parse_request_head(
      "get  /t/s?path=/a HTTP/1.1\r\nRANGE: bytes=1-2\r\nrange:  bytes=3-4 \r\nContent-Length: 12\r\n"
      "no colon line\r\ncontent-length: +7\r\n\r\n");
  EXPECT_EQ(r.method, "get");
  EXPECT_EQ(r.target, "/t/s?path=/a");
  EXPECT_EQ(r.range, "bytes=3-4");
  EXPECT_EQ(r.content_length, 7u);

  // Lines may end in a bare "\n". The unreadable second length clears the 12 that came before, so
  // the request counts as having no length.
  MediaRequest letters = parse_request_head("POST /x\nContent-Length: 12\nContent-Length: ten\n\r\n\r\n");
  EXPECT_EQ(letters.method, "POST");
  EXPECT_EQ(letters.content_length, std::nullopt);

  // A head without a request line falls back to GET and "/".
  MediaRequest empty = parse_request_head("\r\n\r\n");
  EXPECT_EQ(empty.method, "GET");
  EXPECT_EQ(empty.target, "/");

  // The three bytes are U+3000, the ideographic space, which separates method and target like an
  // ordinary space.
  MediaRequest unicode_space = parse_request_head("HEAD\xe3\x80\x80/a\r\n\r\n");
  EXPECT_EQ(unicode_space.method, "HEAD");
  EXPECT_EQ(unicode_space.target, "/a");
}

TEST(RequestLogLine, NeverCarriesTheToken) {
  const std::string token(kToken);
  // The first segment is blanked whether or not it is the right token, so "/wrong/stream" logs as
  // "//stream". That cut also runs to the next slash: "/<token>?path=/a" becomes "//a". Where no
  // second slash exists, or the token stands further back or in the method, the token text itself
  // is removed, so "/x/<token>/y" ends as "///y".
  struct Case {
    std::string method, target, want;
  } cases[] = {
      {"GET", "/" + token + "/stream?path=/a", "REQ GET //stream?path=/a"},
      {"GET", "/wrong/stream?path=/a", "REQ GET //stream?path=/a"},
      {"GET", "/" + token + "?path=/a", "REQ GET //a"},
      {"GET", "/" + token + "?path=%2Fa", "REQ GET /?path=%2Fa"},
      {"GET", "/x/" + token + "/y", "REQ GET ///y"},
      {token, "/", "REQ  /"},
  };
  for (const Case& c : cases) {
    MediaRequest r;
    r.method = c.method;
    r.target = c.target;
    EXPECT_EQ(request_log_line(r, token), c.want);
  }
}

}  // namespace
}  // namespace vellicor
