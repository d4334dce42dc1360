/*
 * Checks how a missing render node leads to CPU rendering through an environment variable, with a
 * temporary folder in place of the device folder. The variable belongs to the whole process, so
 * each test clears it first and leaves it unset at the end.
 */
#include "shell/render_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>

#include "support/temp_dir.h"

namespace vellicor {
namespace {

TEST(RenderMode, CpuRenderingOnlyWithoutARenderNodeAndNeverOverTheUsersChoice) {
  testing::TempDir dir;
  auto dri = dir.path() / "dri";
  unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");

  EXPECT_FALSE(has_render_node(dri));  // no such folder
  std::filesystem::create_directories(dri);
  // A card entry alone does not count as a render node; the renderD128 entry made further down
  // does.
  std::ofstream(dri / "card0").put('x');
  EXPECT_FALSE(has_render_node(dri));

  prefer_cpu_rendering_without_gpu(dri);
  ASSERT_NE(getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), nullptr);
  EXPECT_STREQ(getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "1");

  // A value that is already set stays, even 0 with no render node present.
  setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "0", 1);
  prefer_cpu_rendering_without_gpu(dri);
  EXPECT_STREQ(getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "0");

  unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
  std::ofstream(dri / "renderD128").put('x');
  EXPECT_TRUE(has_render_node(dri));
  prefer_cpu_rendering_without_gpu(dri);
  EXPECT_EQ(getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), nullptr);
}

TEST(RenderMode, CanvasesFollowTheCpuRendererOnlyWhenItIsInForce) {
  unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
  EXPECT_FALSE(cpu_rendering_in_force());
  // Only the exact text 1 counts as in force; an empty value is the same as off.
  for (auto [value, in_force] : {std::pair{"1", true}, {"0", false}, {"", false}, {"yes", false}}) {
    setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", value, 1);
    EXPECT_EQ(cpu_rendering_in_force(), in_force) << value;
  }
  unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
}

}  // namespace
}  // namespace vellicor
