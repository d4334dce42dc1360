/*
 * Makes the shared sample clips with the system ffmpeg and hands out their paths. get() runs
 * make() once per process; make() takes a file lock, fills in the paths and encodes only when the
 * ready marker is absent. The marker is written last, so an interrupted run is done again by the
 * next process. A fatal assertion in run_ffmpeg ends only that helper, which is why make() asks
 * for recorded failures before it writes the marker.
 */
#include "video_fixtures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

namespace vellicor::testing {

namespace fs = std::filesystem;

void run_ffmpeg(const std::vector<std::string>& args) {
  // -y overwrites, so clips left half made by an interrupted run are replaced.
  ProcessCommand command{kSystemFfmpeg, {"-v", "error", "-y"}};
  command.args.insert(command.args.end(), args.begin(), args.end());
  auto run = system_processes().run_captured(command);
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.value().status.success()) << run.value().err;
}

namespace {

std::vector<std::string> testsrc(const std::string& size, int secs) {
  return {"-f", "lavfi", "-i", "testsrc=size=" + size + ":rate=25:duration=" + std::to_string(secs)};
}

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// CTest runs every test in a process of its own, so the clips are kept in
// the build tree and made only by the first process that finds them
// missing; the others wait on the lock.
fs::path fixture_dir() {
  const char* build = std::getenv("VELLICOR_BINARY_DIR");
  fs::path base = build && *build ? fs::path(build) / "test-fixtures" : fs::temp_directory_path();
  // A ready marker keeps old clips in use, so a changed recipe in make() needs a new folder name
  // here.
  return base / "video-clips-v1";
}

VideoFixtures make() {
  VideoFixtures f;
  f.dir = fixture_dir();
  fs::create_directories(f.dir.parent_path());
  // The lock file lies beside the clip folder, which may not exist yet. O_CLOEXEC keeps the
  // descriptor out of the ffmpeg children, since an inherited copy would hold the lock after the
  // close here.
  int lock = ::open((f.dir.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  ::flock(lock, LOCK_EX);
  auto at = [&](const char* name) { return (f.dir / name).string(); };
  // Set before the marker is looked at, so both returns give complete paths.
  f.h264_mp4 = at("h264.mp4");
  f.h264_mkv = at("h264.mkv");
  f.hevc_mp4 = at("hevc.mp4");
  f.hevc_mkv = at("hevc.mkv");
  f.portrait_mp4 = at("portrait.mp4");
  f.audio_mp4 = at("audio.mp4");
  f.mpeg4_avi = at("mpeg4.avi");
  f.long_avi = at("long.avi");
  fs::path ready = f.dir / "ready";
  if (fs::exists(ready)) {
    ::close(lock);
    return f;
  }
  fs::create_directories(f.dir);
  const std::vector<std::string> x264 = {"-c:v", "libx264", "-pix_fmt", "yuv420p"};
  const std::vector<std::string> x265 = {"-c:v", "libx265", "-x265-params", "log-level=none", "-pix_fmt", "yuv420p"};
  run_ffmpeg(join(join(testsrc("320x240", 1), x264), {f.h264_mp4}));
  // Copies the stream out of the clip made just before, so the order of these runs matters.
  run_ffmpeg({"-i", f.h264_mp4, "-c", "copy", f.h264_mkv});
  run_ffmpeg(join(join(testsrc("320x240", 1), x265), {"-tag:v", "hvc1", f.hevc_mp4}));
  run_ffmpeg({"-i", f.hevc_mp4, "-c", "copy", f.hevc_mkv});
  run_ffmpeg({"-i", f.h264_mp4, "-c", "copy", "-metadata:s:v:0", "rotate=90", f.portrait_mp4});
  run_ffmpeg(join(join(join(testsrc("320x240", 1), {"-f", "lavfi", "-i", "sine=duration=1"}), x264),
                  {"-c:a", "aac", "-ac", "6", "-metadata", "creation_time=2024-01-02T03:04:05.000000Z", "-metadata",
                   "location=+31.2304+121.4737/", f.audio_mp4}));
  run_ffmpeg(join(join(testsrc("640x480", 4), {"-f", "lavfi", "-i", "sine=duration=4"}),
                  {"-c:v", "mpeg4", "-c:a", "libmp3lame", f.mpeg4_avi}));
  run_ffmpeg(join(testsrc("1280x720", 60), {"-c:v", "mpeg4", "-q:v", "10", f.long_avi}));
  if (!::testing::Test::HasFailure()) std::ofstream(ready.string()) << "ok\n";
  ::close(lock);
  return f;
}

}  // namespace

const VideoFixtures& VideoFixtures::get() {
  static std::once_flag once;
  static VideoFixtures fixtures;
  // If make() throws, the flag stays unset and the next call tries again.
  std::call_once(once, [] { fixtures = make(); });
  return fixtures;
}

}  // namespace vellicor::testing
