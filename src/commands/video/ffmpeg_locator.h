// Finding the ffmpeg program and building the commands that run it.
//
// The program ships beside the executable: bin/ffmpeg (a link made at build
// time), then the sidecar names "ffmpeg", "ffmpeg-universal-apple-darwin",
// "ffmpeg-aarch64-apple-darwin", "ffmpeg-x86_64-apple-darwin" in the
// executable's own directory. Nothing is cached; every call looks again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/app_error.h"
#include "app/result.h"
#include "platform/process/process.h"

namespace vellicor {

// The first candidate in dir whose file status can be read (links followed;
// any kind of file counts), as text; nullopt when none exists.
std::optional<std::string> sidecar_ffmpeg_in(const std::filesystem::path& dir);

// sidecar_ffmpeg_in the directory of the running executable; nullopt when
// that cannot be had.
std::optional<std::string> sidecar_ffmpeg_candidates();

// The program a video operation runs: the override trimmed of White_Space
// when anything remains (not checked to exist), else the sidecar. Fails with
// VIDEO.FFMPEG_MISSING "未找到内置 ffmpeg（bin/ffmpeg 侧车缺失）。..." when
// there is no sidecar either.
Result<std::string> find_ffmpeg(const std::optional<std::string>& override_path);

// probe_ffmpeg: the trimmed override when it is not empty and exists, else
// the sidecar, else nullopt.
std::optional<std::string> probe_ffmpeg_path(const std::optional<std::string>& override_path);

// /usr/bin/nice -n 15 PROGRAM; callers append ffmpeg's own arguments.
ProcessCommand nice_command(const std::string& program);

// How a path is handed to ffmpeg as input or output: through the "file:"
// protocol, so that a name such as "-x", "pipe:1" or "concat:a|b" is always
// read as a plain file.
std::string ffmpeg_file_arg(const std::string& path);

// The start-failure rule: ENOENT (the program "nice" was not found) gives
// VIDEO.FFMPEG_MISSING "未找到 ffmpeg（尝试过: {ffmpeg}）。..." with null params;
// any other errno gives the caller's code with the system error text as
// detail and the caller's params.
AppError ffmpeg_start_error(const SpawnError& error, const std::string& ffmpeg, const std::string& code,
                            json params = nullptr);

}  // namespace vellicor
