/*
 * Checks the helpers that turn stored case paths into usable ones. The tests create no files, so
 * each expected result follows from the strings alone.
 */
#include "db/repo/case_paths.h"

#include <gtest/gtest.h>

#include "fs/path_safety.h"

namespace vellicor {
namespace {

TEST(CasePaths, ResolveCasePath) {
  // An empty stored path stays empty instead of becoming the case folder, and an absolute one
  // ignores the folder. Backslashes turn into slashes on both sides, and "/c/" with "p1" gives one
  // slash, not two.
  struct {
    const char* dir;
    const char* stored;
    const char* expected;
  } cases[] = {
      {"/c", "", ""},
      {"/c", "/abs/p", "/abs/p"},
      {"/c", "p1\\shots", "/c/p1/shots"},
      {"C:\\cases\\A", "p1/shots", "C:/cases/A/p1/shots"},
      {"/c/", "p1", "/c/p1"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_case_path(c.dir, c.stored), c.expected) << c.stored;
}

TEST(CasePaths, LastNameComponent) {
  EXPECT_EQ(last_name_component("/a/b/"), "b");
  // A closing "." is skipped, so the name is still b, while a closing ".." gives no name.
  EXPECT_EQ(last_name_component("/a/b/."), "b");
  EXPECT_EQ(last_name_component("clip.mp4"), "clip.mp4");
  EXPECT_EQ(last_name_component("/"), std::nullopt);
  EXPECT_EQ(last_name_component(""), std::nullopt);
  EXPECT_EQ(last_name_component("/a/.."), std::nullopt);
}

TEST(CasePaths, EffectiveVideoPathUsesOnlyPlainCopyNames) {
  EXPECT_EQ(effective_video_path("/c", "/src/a.mp4", "a.mp4", true), "/c/videos/a.mp4");
  EXPECT_EQ(effective_video_path("/c", "/src/a.mp4", "a.mp4", false), "/src/a.mp4");
  EXPECT_EQ(effective_video_path("/c", "/src/a.mp4", " \t", true), "/src/a.mp4");
  // A stored name that would leave the videos folder counts as no copy.
  EXPECT_EQ(effective_video_path("/c", "/src/a.mp4", "../a.mp4", true), "/src/a.mp4");
  EXPECT_EQ(effective_video_path("/c", "/src/a.mp4", "/etc/passwd", true), "/src/a.mp4");
  EXPECT_EQ(effective_video_path("/c", "/src/a.mp4", "sub/a.mp4", true), "/src/a.mp4");
}

}  // namespace
}  // namespace vellicor
