/*
 * Tests grabbing one video frame as a PNG: splitting the seek time, naming and cleaning temporary
 * files, and the grab itself against real clips. The reference images come from ffmpeg commands
 * written out in the tests and are compared byte for byte, so the encoder settings must agree as
 * well as the picture. After both success and failure the folder's entries are counted to show
 * that no partial output stays behind.
 */
#include "commands/video/frame_grab.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "app/app_error.h"
#include "platform/file_io.h"
#include "text/base64.h"
#include "support/temp_dir.h"
#include "video_fixtures.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::kSystemFfmpeg;
using testing::VideoFixtures;

// Up to 3 s are left for the output seek, which decodes and drops frames, and the rest goes to the
// fast input seek: 10.5 gives 7.500 and 3.000, while 2 gives 0.000 and 2.000. The two strings add
// up to the time within the rounding to milliseconds. A negative time is passed on in the output
// part, not clamped.
TEST(FrameGrab, SeekSplit) {
  struct Case {
    double t;
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {10.5, "7.500", "3.000"}, {2, "0.000", "2.000"},     {0, "0.000", "0.000"},
      {3, "0.000", "3.000"},    {-1.5, "0.000", "-1.500"}, {3600.0004, "3597.000", "3.000"},
  };
  for (const auto& c : cases) {
    SeekSplit s = split_seek(c.t);
    EXPECT_EQ(s.input, c.input) << c.t;
    EXPECT_EQ(s.output, c.output) << c.t;
  }
}

TEST(FrameGrab, TemporaryNames) {
  EXPECT_EQ(temp_frame_name("/v/clip.mov", 123), "clip-123.png");
  // The last extension alone is dropped, so a.b.mp4 keeps its inner dot.
  EXPECT_EQ(temp_frame_name("/v/a.b.mp4", 5), "a.b-5.png");
  // A path without a usable file name falls back to "frame".
  EXPECT_EQ(temp_frame_name("/v/", 7), "frame-7.png");
  EXPECT_EQ(temp_frame_name("/v/..", 7), "frame-7.png");
  // A byte that is not valid UTF-8 becomes U+FFFD, whose three bytes are EF BF BD.
  EXPECT_EQ(temp_frame_name("/v/\xff.mp4", 1), "\xEF\xBF\xBD-1.png");
}

TEST(FrameGrab, CleaningRemovesOnlyFilesOlderThanAnHour) {
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  auto now = fs::file_time_type::clock::now();
  // One minute to either side of the limit. The time is set after the write, because writing would
  // make the file young again.
  for (auto [name, age] : {std::pair{"old.png", 61}, std::pair{"young.png", 59}}) {
    std::ofstream(dir / name) << "x";
    fs::last_write_time(dir / name, now - std::chrono::minutes(age));
  }
  fs::create_directory(dir / "sub");
  // Old enough to go at 120 minutes, but a directory is left alone.
  fs::last_write_time(dir / "sub", now - std::chrono::minutes(120));
  clean_frame_folder(dir, now_ms());
  EXPECT_FALSE(fs::exists(dir / "old.png"));
  EXPECT_TRUE(fs::exists(dir / "young.png"));
  EXPECT_TRUE(fs::exists(dir / "sub"));
}

// The grab gives the same image as the same ffmpeg command run by hand.
TEST(FrameGrab, MatchesFfmpegRunByHand) {
  const auto& f = VideoFixtures::get();
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  std::string ours = (dir / "ours.png").string(), theirs = (dir / "theirs.png").string();
  // 3.5 splits into 0.500 and 3.000, the two -ss values of the command below.
  auto reply = grab_frame_to(system_processes(), f.mpeg4_avi, ours, kSystemFfmpeg, 3.5);
  ASSERT_TRUE(reply.ok()) << reply.error().detail;
  EXPECT_EQ(reply.value().dump(), "{\"ok\":true,\"out_path\":\"" + ours + "\"}");
  testing::run_ffmpeg(
      {"-ss", "0.500", "-i", f.mpeg4_avi, "-ss", "3.000", "-frames:v", "1", "-compression_level", "3", theirs});
  // Equal bytes need the same -compression_level on both sides, since the level changes a PNG's
  // data but not its picture.
  EXPECT_EQ(read_file_bytes(ours), read_file_bytes(theirs));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no partial left
}

// The grab gives the first frame that starts at or after the wanted time,
// wherever the keyframes lie: the clip (25 frames/s, B-frames) has a keyframe
// only every 5 s, so a seek that stopped at a keyframe, or counted from the
// wrong one, answers another picture. The reference is decoded from the start
// without any seek and picked by its frame number.
TEST(FrameGrab, TheFrameAtTheTimeWithSparseKeyframes) {
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  const std::string clip = (dir / "sparse.mp4").string();
  // 125 frames at 25 per second make a group of 5 s, and -sc_threshold 0 stops the encoder from
  // adding keyframes at scene changes. The keyframes are therefore frames 0, 125 and 250.
  testing::run_ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=12", "-c:v", "libx264", "-pix_fmt",
                       "yuv420p", "-g", "125", "-keyint_min", "125", "-sc_threshold", "0", clip});
  struct Case {
    double t;
    int frame;
  };
  // The expected frame is the time multiplied by 25 and rounded up: 7.021 * 25 = 175.525 gives
  // 176, and 4.99 * 25 = 124.75 gives 125. Frames count from 0, as n does in the select filter.
  const Case cases[] = {
      {9.0, 225},    // mid-group, the keyframe more than 3 s before
      {11.0, 275},   // a keyframe (10 s) within the 3 s before the time
      {10.0, 250},   // on a keyframe
      {4.99, 125},   // just before a keyframe: the keyframe
      {7.021, 176},  // between two frame starts: the later frame
      {0.5, 13},     // within the first 3 s, between frames
  };
  for (const auto& c : cases) {
    const std::string ours = (dir / "ours.png").string(), reference = (dir / "reference.png").string();
    auto reply = grab_frame_to(system_processes(), clip, ours, kSystemFfmpeg, c.t);
    ASSERT_TRUE(reply.ok()) << c.t << ": " << reply.error().detail;
    // The backslash reaches ffmpeg and keeps the comma inside eq(); a bare comma would end the
    // filter there.
    testing::run_ffmpeg({"-i", clip, "-vf", "select=eq(n\\," + std::to_string(c.frame) + ")", "-frames:v", "1",
                         "-compression_level", "3", reference});
    auto got = read_file_bytes(ours), want = read_file_bytes(reference);
    // Both reads must have succeeded before the optionals are dereferenced.
    ASSERT_TRUE(got && want);
    EXPECT_TRUE(*got == *want) << "t = " << c.t << " did not give frame " << c.frame;
  }
}

TEST(FrameGrab, APastTheEndGrabFailsAndKeepsThePagesFile) {
  const auto& f = VideoFixtures::get();
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  std::string out = (dir / "shot.png").string();
  std::ofstream(out) << "earlier image";
  // 30 s lies past the clip's end, so ffmpeg yields no frame.
  auto reply = grab_frame_to(system_processes(), f.h264_mp4, out, kSystemFfmpeg, 30);
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().code, "VIDEO.FRAME_FAILED");
  // rfind with position 0 tests for a prefix; what follows it is left open.
  EXPECT_EQ(reply.error().detail.rfind("ffmpeg 抓帧失败: ", 0), 0u);
  // The earlier image survives, so a failed run must not write to the target path itself.
  EXPECT_EQ(read_file_bytes(out), "earlier image");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // The input is missing this time, and ffmpeg's own message has to reach the detail.
  auto broken = grab_frame_to(system_processes(), (dir / "none.mp4").string(), out, kSystemFfmpeg, 0);
  ASSERT_FALSE(broken.ok());
  EXPECT_NE(broken.error().detail.find("No such file or directory"), std::string::npos);
}

TEST(FrameGrab, TemporaryGrabs) {
  const auto& f = VideoFixtures::get();
  testing::TempDir frames_tmp;
  // Not created here: the grab has to make the folder.
  const fs::path frames = frames_tmp.path() / "vellicor-frames";
  auto path = temp_frame_grab(system_processes(), frames, f.h264_mp4, kSystemFfmpeg, 0.5);
  ASSERT_TRUE(path.ok()) << path.error().detail;
  EXPECT_EQ(fs::path(path.value()).parent_path(), frames);
  EXPECT_EQ(fs::path(path.value()).filename().string().rfind("h264-", 0), 0u);
  auto png = read_file_bytes(path.value());
  ASSERT_TRUE(png);
  // The eight bytes of the PNG signature.
  EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");

  // The same frame as above, so its base64 must match that file's bytes. The count below stays at
  // 1 because the data URL's own temporary file is removed, while the one returned by path is left
  // for the caller.
  auto url = frame_data_url(system_processes(), frames, f.h264_mp4, kSystemFfmpeg, 0.5);
  ASSERT_TRUE(url.ok());
  EXPECT_EQ(url.value(), "data:image/png;base64," + base64_encode(*png));
  EXPECT_EQ(std::distance(fs::directory_iterator(frames), fs::directory_iterator()), 1);

  auto late = temp_frame_grab(system_processes(), frames, f.h264_mp4, kSystemFfmpeg, 30);
  EXPECT_EQ(late.error().code, "VIDEO.FRAME_FAILED");
  auto late_url = frame_data_url(system_processes(), frames, f.h264_mp4, kSystemFfmpeg, 30);
  EXPECT_EQ(late_url.error().code, "VIDEO.FRAME_FAILED");
  EXPECT_EQ(std::distance(fs::directory_iterator(frames), fs::directory_iterator()), 1);
}

TEST(FrameGrab, FolderFailures) {
  const auto& f = VideoFixtures::get();
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  std::ofstream(dir / "file") << "x";
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the test runs with.
  fs::path frames = dir / "file" / "vellicor-frames";
  auto r = temp_frame_grab(system_processes(), frames, f.h264_mp4, kSystemFfmpeg, 0);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, "DIR.CREATE_FAILED");
  EXPECT_EQ(r.error().params, (json{{"path", frames.string()}}));
}

}  // namespace
}  // namespace vellicor
