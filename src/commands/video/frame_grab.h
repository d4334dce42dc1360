// Single-frame grabs of a video as PNG through ffmpeg:
//   nice -n 15 FFMPEG -y -ss IN -i file:VIDEO -ss OUT -frames:v 1
//        -compression_level 3 file:OUTPUT
// where the wanted time t is split into IN = max(t - 3, 0) before "-i" and
// OUT = min(t, 3) after it (both with three decimals), so that at most 3 s
// are decoded after a fast input seek.
//
// A grab succeeds only when ffmpeg ends with success AND wrote a non-empty
// file: ffmpeg exits 0 without an image when t lies past the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/result.h"
#include "platform/process/process.h"

namespace vellicor {

struct SeekSplit {
  std::string input;   // before "-i"
  std::string output;  // after "-i"
};
SeekSplit split_seek(double t);

// Runs one grab into output. Failures:
//   - the start-failure rule with VIDEO.FRAME_FAILED (system text, null params);
//   - VIDEO.FRAME_FAILED "ffmpeg 抓帧失败: {last stderr line, or 未知错误}" when
//     ffmpeg fails or ends without having written an image.
// Whatever ffmpeg left at output stays.
Status grab_frame(ProcessLauncher& processes, const std::string& ffmpeg, const std::string& video,
                  const std::string& output, double t);

// video_frame: find_ffmpeg, then a grab written beside out_path under a
// temporary name and renamed over out_path when it holds an image, so a
// failed grab leaves out_path as it was and never reports an old image as
// new. Answers {"ok": true, "out_path": out_path}.
Result<json> grab_frame_to(ProcessLauncher& processes, const std::string& video, const std::string& out_path,
                           const std::optional<std::string>& ffmpeg_path, double t);

// The name of a temporary frame: "{stem}-{nanos}.png", "frame" for a path
// without a file stem.
std::string temp_frame_name(const std::string& video, std::uint64_t nanos);

// Removes the entries of dir (not sub-folders) last modified before
// now_ms - 1 hour; every failure is skipped.
void clean_frame_folder(const std::filesystem::path& dir, std::uint64_t now_ms);

// video_frame_path: find_ffmpeg (nothing is created when it fails), create
// frames_dir (DIR.CREATE_FAILED, system text, {"path": folder}), clean it,
// grab into a fresh temporary frame file and answer its path. A failed grab
// removes its own file.
Result<std::string> temp_frame_grab(ProcessLauncher& processes, const std::filesystem::path& frames_dir,
                                    const std::string& video, const std::optional<std::string>& ffmpeg_path, double t);

// video_frame_b64: temp_frame_grab, read the file back (VIDEO.FRAME_FAILED
// "读取抓帧结果失败: {system text}" when it cannot be read), remove it and
// answer "data:image/png;base64,...".
Result<std::string> frame_data_url(ProcessLauncher& processes, const std::filesystem::path& frames_dir,
                                   const std::string& video, const std::optional<std::string>& ffmpeg_path, double t);

}  // namespace vellicor
