/*
 * Gets one picture out of a video by running ffmpeg and checking the file it leaves. grab_frame
 * does the run; the other grabs differ in where the file goes and who removes it: one renames it
 * to the caller's path, one leaves it in a frames folder, one reads it back into a data URL.
 * Leftovers in that folder are cleared by age at the start of a later grab.
 */
#include "commands/video/frame_grab.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "commands/video/ffmpeg_locator.h"
#include "commands/video/probe_parse.h"
#include "platform/file_io.h"
#include "text/base64.h"
#include "text/utf8.h"
#include "fs/path_safety.h"

namespace vellicor {

namespace fs = std::filesystem;

namespace {

// One hour: 60 * 60 * 1000 milliseconds.
constexpr std::uint64_t kFrameMaxAgeMs = 3'600'000;

std::string three_decimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

AppError frame_failed(const std::string& what) {
  return app_error_new("VIDEO.FRAME_FAILED", "ffmpeg 抓帧失败: " + what);
}

bool holds_image(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

std::uint64_t now_nanos() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  return ns < 0 ? 0 : static_cast<std::uint64_t>(ns);
}

}  // namespace

SeekSplit split_seek(double t) {
  // The two parts add up to t: 10.5 gives "7.500" and "3.000", 1.2 gives "0.000" and "1.200". fmax
  // and fmin ignore a NaN operand, so a NaN time gives "0.000" and "3.000".
  return SeekSplit{three_decimals(std::fmax(t - 3.0, 0.0)), three_decimals(std::fmin(t, 3.0))};
}

Status grab_frame(ProcessLauncher& processes, const std::string& ffmpeg, const std::string& video,
                  const std::string& output, double t) {
  SeekSplit seek = split_seek(t);
  ProcessCommand command = nice_command(ffmpeg);
  // Position matters to ffmpeg: "-ss" before "-i" seeks in the input, after it the option belongs
  // to the output. "-y" overwrites an existing output without asking.
  command.args.insert(command.args.end(), {"-y", "-ss", seek.input, "-i", ffmpeg_file_arg(video), "-ss", seek.output,
                                           "-frames:v", "1", "-compression_level", "3", ffmpeg_file_arg(output)});
  auto run = processes.run_captured(command);
  if (!run.ok()) return ffmpeg_start_error(run.error(), ffmpeg, "VIDEO.FRAME_FAILED");
  // The exit status alone is not enough, hence the look at the file as well.
  if (!run.value().status.success() || !holds_image(output))
    return frame_failed(last_line(split_output_lines(run.value().err)).value_or("未知错误"));
  return {};
}

Result<json> grab_frame_to(ProcessLauncher& processes, const std::string& video, const std::string& out_path,
                           const std::optional<std::string>& ffmpeg_path, double t) {
  for (const std::string* path : {&video, &out_path})
    if (has_nul_byte(*path)) return nul_path_error("VIDEO.FRAME_FAILED", "path", *path);
  std::string ffmpeg = TRY(find_ffmpeg(ffmpeg_path));
  fs::path target(out_path);
  // For "/v/a.png" this gives "/v/.a.png.NANOS.part.png". The same folder keeps the rename within
  // one file system, and the repeated extension lets ffmpeg choose the image format from the name.
  std::string partial = (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(now_nanos()) +
                                                 ".part" + target.extension().string()))
                            .string();
  Status grabbed = grab_frame(processes, ffmpeg, video, partial, t);
  // A failed rename is stored in grabbed too, so it takes the same cleanup path as a failed grab.
  // errno is read before another call can change it.
  if (grabbed.ok() && ::rename(partial.c_str(), out_path.c_str()) != 0)
    grabbed = app_error_new("VIDEO.FRAME_FAILED", os_error_text(errno));
  if (!grabbed.ok()) {
    ::unlink(partial.c_str());
    return std::move(grabbed).error();
  }
  return json{{"ok", true}, {"out_path", out_path}};
}

std::string temp_frame_name(const std::string& video, std::uint64_t nanos) {
  fs::path name = fs::path(video).filename();
  std::string stem = "frame";
  // "clip.mp4" gives the stem "clip"; a path ending in "/" has an empty filename and keeps
  // "frame".
  if (!name.empty() && name != "." && name != "..") stem = path_text(name.stem());
  return stem + "-" + std::to_string(nanos) + ".png";
}

void clean_frame_folder(const fs::path& dir, std::uint64_t now_ms) {
  // Without this test the unsigned subtraction below would wrap to a huge cutoff and every file
  // would count as old.
  if (now_ms < kFrameMaxAgeMs) return;
  std::uint64_t cutoff = now_ms - kFrameMaxAgeMs;
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  // The descriptor belongs to listing and is closed with it, so it must not be closed separately.
  int dir_fd = ::dirfd(listing);
  while (struct dirent* entry = ::readdir(listing)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // A link is judged by its own time, not its target's. Times before 1970 are skipped because
    // the unsigned cast below would turn them into huge values.
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_mtim.tv_sec < 0) continue;
    // Seconds and nanoseconds are joined into milliseconds: 5 s and 250,000,000 ns make 5250.
    std::uint64_t modified = static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
    // With flags 0 unlinkat refuses directories, which is how sub-folders survive.
    if (modified < cutoff) ::unlinkat(dir_fd, entry->d_name, 0);
  }
  ::closedir(listing);
}

Result<std::string> temp_frame_grab(ProcessLauncher& processes, const fs::path& frames_dir, const std::string& video,
                                    const std::optional<std::string>& ffmpeg_path, double t) {
  if (has_nul_byte(video)) return nul_path_error("VIDEO.FRAME_FAILED", "path", video);
  std::string ffmpeg = TRY(find_ffmpeg(ffmpeg_path));
  std::error_code ec;
  fs::create_directories(frames_dir, ec);
  if (ec) return app_error_with_path("DIR.CREATE_FAILED", os_error_text(ec.value()), path_text(frames_dir));
  // Cleaning comes before the new grab. A successful frame is left for the caller, so this is
  // where older ones get collected.
  clean_frame_folder(frames_dir, now_ms());
  std::string output = path_text(frames_dir / temp_frame_name(video, now_nanos()));
  Status grabbed = grab_frame(processes, ffmpeg, video, output, t);
  if (!grabbed.ok()) {
    ::unlink(output.c_str());
    return std::move(grabbed).error();
  }
  return output;
}

Result<std::string> frame_data_url(ProcessLauncher& processes, const fs::path& frames_dir, const std::string& video,
                                   const std::optional<std::string>& ffmpeg_path, double t) {
  std::string output = TRY(temp_frame_grab(processes, frames_dir, video, ffmpeg_path, t));
  // Cleared so that an old errno is not reported as the reason; EIO stands in when the read fails
  // without setting one.
  errno = 0;
  auto bytes = read_file_bytes(output);
  // This return skips the unlink, so the frame stays until a later grab finds it over an hour old.
  if (!bytes) return app_error_new("VIDEO.FRAME_FAILED", "读取抓帧结果失败: " + os_error_text(errno ? errno : EIO));
  ::unlink(output.c_str());
  return "data:image/png;base64," + base64_encode(*bytes);
}

}  // namespace vellicor
