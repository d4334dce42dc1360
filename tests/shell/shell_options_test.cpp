/*
 * Checks that the boot wait and dialog script take effect only together with the automation
 * switch; without it the defaults stay.
 */
#include "shell/shell_options.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(ShellOptions, AutomationOnlySettingsNeedAutomation) {
  ShellOptions plain = parse_shell_options({"--boot-wait-ms=10", "file.mp4"}, "/tmp/d.json");
  EXPECT_FALSE(plain.automation);
  EXPECT_EQ(plain.boot_wait, std::chrono::seconds(15));
  EXPECT_FALSE(plain.dialog_script);

  ShellOptions automated = parse_shell_options({"--automation", "--boot-wait-ms=2500"}, "/tmp/d.json");
  EXPECT_TRUE(automated.automation);
  EXPECT_EQ(automated.boot_wait, std::chrono::milliseconds(2500));
  EXPECT_EQ(automated.dialog_script, std::filesystem::path("/tmp/d.json"));

  // An empty, negative or partly numeric value falls back to 15 seconds; 12x is not read as 12.
  for (const char* bad : {"--boot-wait-ms=", "--boot-wait-ms=-5", "--boot-wait-ms=12x"})
    EXPECT_EQ(parse_shell_options({"--automation", bad}, nullptr).boot_wait, std::chrono::seconds(15)) << bad;
  // An empty path counts as no script.
  EXPECT_FALSE(parse_shell_options({"--automation"}, "").dialog_script);
}

}  // namespace
}  // namespace vellicor
