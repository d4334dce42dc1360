/*
 * Checks how the ffmpeg program is found and how a run of it is set up. An override is trimmed and
 * preferred, a sidecar beside the program comes next, and with neither there is a fixed error. The
 * later tests cover the command line that wraps ffmpeg and the error made when it cannot be
 * started.
 */
#include "commands/video/ffmpeg_locator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "support/temp_dir.h"
#include "video_fixtures.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

TEST(FfmpegLocator, SidecarCandidatesInOrder) {
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  EXPECT_EQ(sidecar_ffmpeg_in(dir), std::nullopt);
  // Each step adds a candidate that outranks those already there, without removing them: the name
  // with the platform suffix, then ffmpeg, then bin/ffmpeg. An empty file is enough.
  std::ofstream(dir / "ffmpeg-x86_64-apple-darwin") << "";
  EXPECT_EQ(sidecar_ffmpeg_in(dir), (dir / "ffmpeg-x86_64-apple-darwin").string());
  fs::create_directory(dir / "ffmpeg");  // any kind of file counts
  EXPECT_EQ(sidecar_ffmpeg_in(dir), (dir / "ffmpeg").string());
  fs::create_directories(dir / "bin");
  fs::create_symlink("/usr/bin/ffmpeg", dir / "bin" / "ffmpeg");
  EXPECT_EQ(sidecar_ffmpeg_in(dir), (dir / "bin" / "ffmpeg").string());
}

TEST(FfmpegLocator, OverrideIsTrimmedAndTakenAsGiven) {
  // U+3000, the ideographic space, is trimmed like ASCII blanks. The path need not exist for
  // find_ffmpeg, while probe_ffmpeg_path below checks that it does.
  EXPECT_EQ(find_ffmpeg(std::string("\u3000 /opt/none/ffmpeg\t")).value(), "/opt/none/ffmpeg");
  EXPECT_EQ(probe_ffmpeg_path(std::string(" /usr/bin/ffmpeg ")), "/usr/bin/ffmpeg");
  // A missing override falls back to the sidecar, which a test binary has none of.
  EXPECT_EQ(probe_ffmpeg_path(std::string("/opt/none/ffmpeg")), sidecar_ffmpeg_candidates());
}

TEST(FfmpegLocator, NoProgramAtAll) {
  if (sidecar_ffmpeg_candidates()) GTEST_SKIP() << "a sidecar lies beside the test binary";
  // A blank override counts as none given.
  for (auto given : {std::optional<std::string>(), std::optional<std::string>(" \n ")}) {
    auto found = find_ffmpeg(given);
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error(),
              app_error_new("VIDEO.FFMPEG_MISSING",
                            "未找到内置 ffmpeg（bin/ffmpeg 侧车缺失）。请重新安装，或把 ffmpeg 放到程序目录旁。"));
  }
}

TEST(FfmpegLocator, EveryRunIsNicedAndPathsAreFiles) {
  ProcessCommand c = nice_command("/x/ffmpeg");
  EXPECT_EQ(c.program, "/usr/bin/nice");
  // The program that is started is nice, and ffmpeg's path is just its first argument after the
  // priority.
  EXPECT_EQ(c.args, (std::vector<std::string>{"-n", "15", "/x/ffmpeg"}));
  // The prefix keeps a leading dash from being read as an option and "concat:" from being read as
  // a protocol.
  EXPECT_EQ(ffmpeg_file_arg("-evil"), "file:-evil");
  EXPECT_EQ(ffmpeg_file_arg("concat:a|b"), "file:concat:a|b");
}

TEST(FfmpegLocator, StartFailureRule) {
  // ENOENT replaces the caller's code and drops its params; another error keeps both and puts the
  // system's text in the detail.
  EXPECT_EQ(
      ffmpeg_start_error(SpawnError{ENOENT}, "/x/ffmpeg", "VIDEO.PROBE_FAILED", json{{"path", "v"}}),
      app_error_new("VIDEO.FFMPEG_MISSING", "未找到 ffmpeg（尝试过: /x/ffmpeg）。请安装 ffmpeg 或放到程序目录旁。"));
  EXPECT_EQ(ffmpeg_start_error(SpawnError{EAGAIN}, "/x/ffmpeg", "VIDEO.PROBE_FAILED", json{{"path", "v"}}),
            app_error_with_params("VIDEO.PROBE_FAILED", "Resource temporarily unavailable (os error 11)",
                                  json{{"path", "v"}}));
}

}  // namespace
}  // namespace vellicor
