/*
 * Checks through the command channel that media_server_base answers a stable address with a token,
 * and that MediaRoots keeps one entry per real folder. Contexts without a server of their own get
 * the same answer, while a context whose media pointer is set gets that server's. Each call builds
 * its own Dispatcher, so equal answers come from the server behind it.
 */
#include "stream/stream_commands.h"

#include <gtest/gtest.h>

#include <regex>

#include "stream/media_server.h"
#include "stream/wire_client.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

std::string call_base(AppContext& ctx, const CommandRegistry& registry) {
  Dispatcher dispatcher(ctx, registry);
  // Nothing here waits, so the command has to reply before handle returns.
  std::optional<Reply> reply;
  dispatcher.handle(
      Invoke{"media_server_base", Payload::of_json(json::object()), [&](Reply r) { reply = std::move(r); }, "main"});
  EXPECT_TRUE(reply.has_value());
  EXPECT_EQ(reply->kind, Reply::Kind::Ok);
  return reply->value.get<std::string>();
}

TEST(MediaServerBase, StartsOnceAndAnswersBaseSlashToken) {
  CommandRegistry registry;
  register_stream_commands(registry);
  const testing::TempDir scratch;
  const std::filesystem::path temp = std::filesystem::canonical(scratch.path());

  AppContext first;
  first.paths.temp = temp;
  AppContext second;
  second.paths.temp = temp;
  const std::string base = call_base(first, registry);
  EXPECT_TRUE(std::regex_match(base, std::regex(R"(http://127\.0\.0\.1:[0-9]+/[0-9a-f]{32})"))) << base;
  EXPECT_EQ(call_base(first, registry), base);
  EXPECT_EQ(call_base(second, registry), base);
  const MediaServerInfo& info = start_media_server(second);
  EXPECT_EQ(info.base + "/" + info.token, base);

  MediaServer own(MediaServerOptions{temp});
  AppContext with_own;
  with_own.media = &own;
  const std::string own_base = call_base(with_own, registry);
  EXPECT_NE(own_base, base);
  // Calling start again must give the address and token the command already handed out.
  EXPECT_EQ(own.start().base + "/" + own.start().token, own_base);
}

TEST(MediaRoots, OneEntryPerFolderAndComponentWisePrefixes) {
  namespace fs = std::filesystem;
  const testing::TempDir scratch;
  // Resolved first, so that symlinks in the temporary path cannot make the comparisons below
  // differ.
  const fs::path dir = fs::canonical(scratch.path());
  fs::create_directories(dir / "a" / "b");
  fs::create_directories(dir / "a" / "bc");
  fs::create_directory_symlink(dir / "a" / "b", dir / "link");
  MediaRoots roots;
  roots.add(dir / "a" / "b");
  roots.add(dir / "link");
  roots.add(dir / "a" / "b" / ".." / "b");
  roots.add(dir / "missing");
  EXPECT_EQ(roots.list(), std::vector<fs::path>{dir / "a" / "b"});
  EXPECT_TRUE(roots.covers(dir / "a" / "b"));
  EXPECT_TRUE(roots.covers(dir / "a" / "b" / "deep"));
  // "bc" begins with the characters of "b" but is another path component.
  EXPECT_FALSE(roots.covers(dir / "a" / "bc"));
  EXPECT_FALSE(roots.covers(dir / "a"));
}

}  // namespace
}  // namespace vellicor
