/*
 * Decides which ffmpeg to run and shapes the pieces of its command line. A caller's override is
 * considered before the search beside the executable, and the lookups differ in whether that
 * override must exist. The remaining helpers build the low-priority command, write file arguments
 * and translate a failed start.
 */
#include "commands/video/ffmpeg_locator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/file_io.h"
#include "text/utf8.h"
#include "text/white_space.h"
#include "fs/path_safety.h"

namespace vellicor {

namespace fs = std::filesystem;

namespace {

// Array order is search order: an earlier name hides the later ones.
constexpr std::array<const char*, 5> kCandidates = {
    "bin/ffmpeg",
    "ffmpeg",
    "ffmpeg-universal-apple-darwin",
    "ffmpeg-aarch64-apple-darwin",
    "ffmpeg-x86_64-apple-darwin",
};

bool status_readable(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Blank text becomes nullopt, so callers treat it like an override that was not given.
std::optional<std::string> nonblank(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string_view trimmed = trim_white_space(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

}  // namespace

std::optional<std::string> sidecar_ffmpeg_in(const fs::path& dir) {
  for (const char* name : kCandidates) {
    fs::path candidate = dir / name;
    if (status_readable(candidate)) return path_text(candidate);
  }
  return std::nullopt;
}

std::optional<std::string> sidecar_ffmpeg_candidates() {
  std::error_code ec;
  // On Linux this link names the running executable, whatever the working folder or argv[0] may
  // be.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return std::nullopt;
  return sidecar_ffmpeg_in(exe.parent_path());
}

Result<std::string> find_ffmpeg(const std::optional<std::string>& override_path) {
  // A wrong override is returned as it stands and shows up only when the command runs.
  if (auto given = nonblank(override_path)) return *given;
  if (auto sidecar = sidecar_ffmpeg_candidates()) return *sidecar;
  return app_error_new("VIDEO.FFMPEG_MISSING",
                       "未找到内置 ffmpeg（bin/ffmpeg 侧车缺失）。请重新安装，或把 ffmpeg 放到程序目录旁。");
}

std::optional<std::string> probe_ffmpeg_path(const std::optional<std::string>& override_path) {
  // The NUL test must precede stat, which would stop at the NUL and examine a shorter path.
  if (auto given = nonblank(override_path); given && !has_nul_byte(*given) && status_readable(*given)) return given;
  return sidecar_ffmpeg_candidates();
}

// What gets started is nice, with the program as its argument, so a missing program shows up in
// the exit status and not as a start error. Arguments may only be added at the end, after these
// three.
ProcessCommand nice_command(const std::string& program) {
  return ProcessCommand{"/usr/bin/nice", {"-n", "15", program}};
}

std::string ffmpeg_file_arg(const std::string& path) { return "file:" + path; }

AppError ffmpeg_start_error(const SpawnError& error, const std::string& ffmpeg, const std::string& code, json params) {
  if (error.code == ENOENT)
    return app_error_new("VIDEO.FFMPEG_MISSING",
                         "未找到 ffmpeg（尝试过: " + ffmpeg + "）。请安装 ffmpeg 或放到程序目录旁。");
  return app_error_with_params(code, os_error_text(error.code), std::move(params));
}

}  // namespace vellicor
