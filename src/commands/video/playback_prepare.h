// Making (or finding) the file that the web view plays for a source video.
//
// A source that plays as it is ("direct") is answered unchanged. Otherwise a
// copy is written into the cache folder (the caller's cache_dir when not
// blank, else "vellicor-play" in the temporary directory) as
// "{stem}-{size}-{mtime secs}-{tag}-v12.mp4" (cache_file_name), so two
// sources that share stem, size and time never share a copy. ffmpeg writes it under a hidden
// temporary name which is renamed to the final name only when the run
// succeeded, so a file found under the final name is always a finished copy;
// such a file is answered at once, without probing.
//
// A remux copies the video stream; a transcode encodes with libx264 at the
// target bitrate, and when that fails, once more with libx264 at CRF 23.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/cancellation.h"
#include "app/event_sink.h"
#include "app/result.h"
#include "platform/process/process.h"

namespace vellicor {

struct PlaybackRequest {
  std::string video_path;
  std::optional<std::string> ffmpeg_path;
  std::optional<std::string> cache_dir;
  std::optional<std::string> resource;  // absent: "auto"
  bool webview_hevc = false;
};

// The blocking body of prepare_video_playback: the path to play. Failures:
//   - find_ffmpeg's VIDEO.FFMPEG_MISSING;
//   - VIDEO.NOT_FOUND "视频文件不存在: {path}" {"path"}: not a regular file;
//   - VIDEO.CACHE_DIR_FAILED (system text) {"path": cache folder};
//   - VIDEO.PROBE_FAILED (system text) {"path"}: source status unreadable;
//   - run_transcode's errors (the partial copy is removed);
//   - VIDEO.CANCELLED "用户中止转码" when cancel was cancelled during the
//     transcode (cancel_transcode cancels the token of every running
//     preparation);
//   - VIDEO.TRANSCODE_FAILED "ffmpeg 转码失败（视频可能损坏，或该格式 ffmpeg 不支持）"
//     when every attempt failed.
// No partial copy is left behind by any failure.
Result<std::string> prepare_video_playback(ProcessLauncher& processes, EventSink* events,
                                           const std::filesystem::path& temp_dir, const PlaybackRequest& request,
                                           const CancelToken& cancel = {});

// probe_playback: {"kind": plan kind} of the source (find_ffmpeg's error
// when there is no ffmpeg; the source is not checked to exist).
Result<json> probe_playback(ProcessLauncher& processes, const std::string& video_path,
                            const std::optional<std::string>& ffmpeg_path, bool webview_hevc);

}  // namespace vellicor
