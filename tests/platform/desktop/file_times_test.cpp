/*
 * Checks the conversion of seconds and nanoseconds to milliseconds, and the stamp read from a real
 * file through a symbolic link.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include <fstream>

#include "platform/desktop/file_times.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

TEST(FileTimes, MillisecondsTruncateAndClampBeforeTheEpoch) {
  // 1999.999999 ms drops its fraction rather than rounding to 2000.
  EXPECT_EQ(system_time_ms(1, 999'999'999), 1999);
  EXPECT_EQ(system_time_ms(0, 0), 0);
  // -5 s plus half a second is -4500 ms, which becomes 0.
  EXPECT_EQ(system_time_ms(-5, 500'000'000), 0);
}

TEST(FileTimes, StampFollowsLinksAndReportsModificationTime) {
  testing::TempDir dir;
  auto file = dir.path() / "a.txt";
  std::ofstream(file) << "abc";
  struct utimbuf times {};
  times.actime = times.modtime = 1'700'000'000;
  ASSERT_EQ(::utime(file.c_str(), &times), 0);
  std::filesystem::create_symlink(file, dir.path() / "link");
  // Size, type and time must be those of the target, not of the link itself.
  auto stamp = read_file_stamp(dir.path() / "link");
  ASSERT_TRUE(stamp);
  EXPECT_TRUE(stamp->is_regular);
  EXPECT_EQ(stamp->size, 3u);
  EXPECT_EQ(stamp->modified_ms, 1'700'000'000'000);
  EXPECT_FALSE(read_file_stamp(dir.path() / "missing"));
}

}  // namespace
}  // namespace vellicor
