/*
 * Checks video_meta and probe_media against clips whose properties follow from how they were made,
 * using real ffmpeg runs for good and unreadable input. FailingProcesses takes the place of the
 * system where starting a process must itself fail with a chosen errno, which lets the mapping
 * from errno to error code be tested. The clips are shared and only read; files a test writes go
 * to its own TempDir.
 */
#include "commands/video/video_meta.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "fake_processes.h"
#include "support/temp_dir.h"
#include "video_fixtures.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::kSystemFfmpeg;
using testing::VideoFixtures;

TEST(VideoMeta, ReportsTheClipAsFfmpegDescribesIt) {
  const auto& f = VideoFixtures::get();
  auto meta = video_meta(system_processes(), f.audio_mp4, kSystemFfmpeg);
  ASSERT_TRUE(meta.ok()) << meta.error().detail;
  const json& m = meta.value();
  std::vector<std::string> keys;
  for (auto it = m.begin(); it != m.end(); ++it) keys.push_back(it.key());
  // The keys are compared as a list, so their order is part of the check.
  EXPECT_EQ(keys, (std::vector<std::string>{"creationTime", "modifiedMs", "embeddedLocation", "width", "height",
                                            "duration", "bitrate", "codec", "fps", "baseFps", "sizeBytes", "audioCodec",
                                            "audioChannels"}));
  EXPECT_EQ(m["creationTime"], "2024-01-02T03:04:05.000000Z");
  EXPECT_EQ(m["embeddedLocation"], "+31.2304+121.4737/");
  EXPECT_EQ(m["width"], 320);
  EXPECT_EQ(m["height"], 240);
  EXPECT_EQ(m["codec"], "h264");
  EXPECT_EQ(m["fps"], 25.0);
  EXPECT_EQ(m["baseFps"], 25.0);
  EXPECT_EQ(m["audioCodec"], "aac");
  EXPECT_EQ(m["audioChannels"], 6);
  // Audio frames need not end exactly on the second, so 1.02 passes while 1.06 fails.
  EXPECT_NEAR(m["duration"].get<double>(), 1.0, 0.05);
  struct stat st;
  ASSERT_EQ(::stat(f.audio_mp4.c_str(), &st), 0);
  EXPECT_EQ(m["sizeBytes"], st.st_size);
  // Whole milliseconds, rounded down: 5 s and 1999999 ns give 5001. The cast makes the
  // multiplication 64 bits wide.
  EXPECT_EQ(m["modifiedMs"], std::int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

TEST(VideoMeta, PortraitAndSilentClips) {
  const auto& f = VideoFixtures::get();
  auto portrait = video_meta(system_processes(), f.portrait_mp4, kSystemFfmpeg);
  ASSERT_TRUE(portrait.ok());
  // Width and height are those of the picture as shown, swapped against the stored 320x240.
  EXPECT_EQ(portrait.value()["width"], 240);
  EXPECT_EQ(portrait.value()["height"], 320);
  // What the clip lacks is reported as null.
  EXPECT_TRUE(portrait.value()["audioCodec"].is_null());
  EXPECT_TRUE(portrait.value()["audioChannels"].is_null());
  EXPECT_TRUE(portrait.value()["creationTime"].is_null());

  auto hevc = video_meta(system_processes(), f.hevc_mkv, kSystemFfmpeg);
  ASSERT_TRUE(hevc.ok());
  EXPECT_EQ(hevc.value()["codec"], "hevc");
}

TEST(VideoMeta, Failures) {
  const auto& f = VideoFixtures::get();
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  std::string missing = (dir / "none.mp4").string();
  EXPECT_EQ(video_meta(system_processes(), missing, kSystemFfmpeg).error(),
            app_error_with_params("VIDEO.NOT_FOUND", "视频文件不存在: " + missing, json{{"path", missing}}));

  std::string junk = (dir / "junk.mp4").string();
  std::ofstream(junk) << "not a video";
  auto unreadable = video_meta(system_processes(), junk, kSystemFfmpeg);
  ASSERT_FALSE(unreadable.ok());
  EXPECT_EQ(unreadable.error().code, "VIDEO.PROBE_FAILED");
  // Only the opening words and one fragment of ffmpeg's message are compared, as the rest is
  // ffmpeg's own wording.
  EXPECT_EQ(unreadable.error().detail.rfind("无法从 ffmpeg 输出解析元信息：", 0), 0u);
  EXPECT_NE(unreadable.error().detail.find("Invalid data found"), std::string::npos);
  EXPECT_EQ(unreadable.error().params, (json{{"path", junk}}));

  // nice starts and complains that the program does not exist.
  auto no_program = video_meta(system_processes(), f.h264_mp4, "/opt/none/ffmpeg");
  ASSERT_FALSE(no_program.ok());
  EXPECT_EQ(no_program.error().code, "VIDEO.PROBE_FAILED");
  EXPECT_NE(no_program.error().detail.find("/opt/none/ffmpeg"), std::string::npos);

  // Here the start itself fails. ENOENT counts as a missing ffmpeg, while EAGAIN stays a probe
  // failure that carries the system's error text.
  testing::FailingProcesses no_nice(ENOENT);
  EXPECT_EQ(video_meta(no_nice, f.h264_mp4, "/x/ffmpeg").error().code, "VIDEO.FFMPEG_MISSING");
  testing::FailingProcesses busy(EAGAIN);
  EXPECT_EQ(video_meta(busy, f.h264_mp4, "/x/ffmpeg").error(),
            app_error_with_params("VIDEO.PROBE_FAILED", "Resource temporarily unavailable (os error 11)",
                                  json{{"path", f.h264_mp4}}));
  // probe_media shows the same failed start as a largest dimension of 0.
  EXPECT_EQ(probe_media(busy, "/x/ffmpeg", f.h264_mp4).max_dimension, 0u);
}

TEST(VideoMeta, AFileNamedLikeAnOptionOrProtocolIsReadAsAFile) {
  const auto& f = VideoFixtures::get();
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  // To ffmpeg, concat: names a protocol and | separates its parts. Here both belong to a file name
  // behind a folder path, and the probe must still find the H.264 stream of the copied clip.
  fs::path odd = dir / "concat:x|y.mp4";
  fs::copy_file(f.h264_mp4, odd);
  MediaProbe probe = probe_media(system_processes(), kSystemFfmpeg, odd.string());
  EXPECT_EQ(probe.video_codec, "h264");
}

}  // namespace
}  // namespace vellicor
