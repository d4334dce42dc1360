/*
 * Checks how the shell turns addresses into content. Requests to the app scheme are looked up in
 * an embedded table, with the content type taken from the extension, while two fixed app addresses
 * name the bridge channels. The asset scheme instead maps to absolute paths on disk. Tables of
 * addresses and expected answers drive the tests, and a last group checks the window settings
 * built from the table.
 */
#include <gtest/gtest.h>

#include "shell/embedded_assets.h"
#include "shell/mime_types.h"
#include "shell/shell_config.h"
#include "shell/uri_text.h"

namespace vellicor {
namespace {

TEST(MimeTypes, ByExtensionIgnoringCase) {
  // The extension is what follows the last dot of the final path segment, so the dot in
  // "/dir.d/file" does not count. A missing, empty or unknown extension falls back to the generic
  // binary type.
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html"},
      {"/INDEX.HTML", "text/html"},
      {"/assets/main-1a2b3c4d.js", "text/javascript"},
      {"/assets/style.css", "text/css"},
      {"/assets/logo.png", "image/png"},
      {"/a/photo.JPEG", "image/jpeg"},
      {"/fonts/x.woff2", "font/woff2"},
      {"/worker.mjs", "text/javascript"},
      {"/clip.mp4", "video/mp4"},
      {"/pic.svg", "image/svg+xml"},
      {"/noext", "application/octet-stream"},
      {"/trailing.", "application/octet-stream"},
      {"/dir.d/file", "application/octet-stream"},
      {"/data.xyz", "application/octet-stream"},
  };
  for (const auto& [path, mime] : cases) EXPECT_EQ(mime_type_for_path(path), mime) << path;
}

// The first path contains a real space, so it is found only if the request's %20 is decoded before
// the lookup.
constexpr EmbeddedAsset kTable[] = {
    {"/assets/a b.js", "spaced"},
    {"/assets/main.js", "console.log(1)"},
    {"/index.html", "<html></html>"},
};

TEST(AppRequests, ServesTheTableAndAnswers404Otherwise) {
  struct Case {
    const char* uri;
    int status;
    const char* body;
    const char* mime;
  };
  // An empty path or "/" means the index page, and queries and fragments are dropped before the
  // lookup. Paths match by exact case, and the host must match in full: "localhost.evil" merely
  // begins with the right name.
  const Case cases[] = {
      {"app://localhost/", 200, "<html></html>", "text/html"},
      {"app://localhost", 200, "<html></html>", "text/html"},
      {"app://localhost/index.html", 200, "<html></html>", "text/html"},
      {"app://localhost/index.html?view=viewer", 200, "<html></html>", "text/html"},
      {"app://localhost/index.html#top", 200, "<html></html>", "text/html"},
      {"app://localhost/assets/main.js", 200, "console.log(1)", "text/javascript"},
      {"app://localhost/assets/a%20b.js", 200, "spaced", "text/javascript"},
      {"app://localhost/assets/MAIN.js", 404, "", ""},
      {"app://localhost/assets/missing.js", 404, "", ""},
      {"app://localhost/assets/%zz.js", 404, "", ""},
      {"app://localhost.evil/index.html", 404, "", ""},
      {"app://other/index.html", 404, "", ""},
      {"http://localhost/index.html", 404, "", ""},
  };
  for (const Case& c : cases) {
    AssetResponse r = resolve_app_request(kTable, c.uri);
    EXPECT_EQ(r.status, c.status) << c.uri;
    EXPECT_EQ(r.bytes, c.body) << c.uri;
    EXPECT_EQ(r.mime, c.mime) << c.uri;
  }
}

TEST(AppRequests, BridgeChannelsAreTwoExactAddresses) {
  // Unlike page requests, a channel address may carry no query, and the scheme and host must match
  // too.
  const std::pair<const char*, std::optional<std::string_view>> cases[] = {
      {"app://localhost/__bridge/invoke", "invoke"},       {"app://localhost/__bridge/shell", "shell"},
      {"app://localhost/__bridge/other", std::nullopt},    {"app://localhost/__bridge/invoke?x=1", std::nullopt},
      {"app://localhost/__bridge/", std::nullopt},         {"app://other/__bridge/invoke", std::nullopt},
      {"asset://localhost/__bridge/invoke", std::nullopt},
  };
  for (const auto& [uri, channel] : cases) EXPECT_EQ(bridge_channel(uri), channel) << uri;
}

TEST(AppRequests, ConfigurationNeedsAnIndexPage) {
  EXPECT_TRUE(build_shell_config(kTable, "").ok());
  // A table without "/index.html" is refused while the configuration is built, before a window
  // could open on a missing page.
  constexpr EmbeddedAsset kNoIndex[] = {{"/assets/main.js", "x"}};
  auto config = build_shell_config(kNoIndex, "");
  ASSERT_FALSE(config.ok());
  EXPECT_EQ(config.error().code, "APP.STATE_ERROR");
  auto good = build_shell_config(kTable, "");
  EXPECT_EQ(good->main_window.label, "main");
  EXPECT_EQ(good->main_window.address, "index.html");
  EXPECT_EQ(good->main_window.width, 1280);
  EXPECT_EQ(good->main_window.height, 820);
  EXPECT_EQ(good->main_window.min_width, 900);
  EXPECT_EQ(good->main_window.min_height, 600);
  EXPECT_TRUE(good->main_window.page_title_bar);
}

TEST(AssetFiles, AnyAbsolutePathIncludingDotFiles) {
  // The slash after the host is not part of the file path. What follows is decoded and must itself
  // begin with a slash, so "%2Ftmp%2Fa.png" gives "/tmp/a.png" but "tmp%2Fa.png" is refused as
  // relative. An encoded NUL is refused, since C file calls would end the path there. The
  // incomplete escape "%2" stays as literal text.
  const std::pair<const char*, std::optional<std::filesystem::path>> cases[] = {
      {"asset://localhost/%2Fhome%2Fu%2F.cache%2F.thumbs%2Fa.png", "/home/u/.cache/.thumbs/a.png"},
      {"asset://localhost/%2Ftmp%2F%E6%88%AA%E5%9B%BE%201.png", "/tmp/截图 1.png"},
      {"asset://localhost/%2Ftmp%2Fa.png?v=3", "/tmp/a.png"},
      {"asset://localhost/tmp%2Fa.png", std::nullopt},
      {"asset://localhost/%2Ftmp%2Fa%00.png", std::nullopt},
      {"asset://localhost/%2Ftmp%2Fa%2", "/tmp/a%2"},
      {"asset://other/%2Ftmp%2Fa.png", std::nullopt},
      {"file:///tmp/a.png", std::nullopt},
  };
  for (const auto& [uri, path] : cases) EXPECT_EQ(asset_file_path(uri), path) << uri;
}

}  // namespace
}  // namespace vellicor
