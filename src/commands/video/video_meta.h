// Probing a video with ffmpeg: `ffmpeg -hide_banner -i file:PATH` under nice,
// whose standard error describes the input (see probe_parse.h). The exit
// status is not examined; ffmpeg always complains that no output was given.
#pragma once

#include <optional>
#include <string>

#include "app/result.h"
#include "commands/video/probe_parse.h"
#include "platform/process/process.h"

namespace vellicor {

// The description lines of a probe run, or the run's start failure.
Result<OutputLines, SpawnError> run_probe(ProcessLauncher& processes, const std::string& ffmpeg,
                                          const std::string& file);

// Never fails: a run that cannot be started gives an empty probe.
MediaProbe probe_media(ProcessLauncher& processes, const std::string& ffmpeg, const std::string& file);

// The video_meta reply: {"creationTime", "modifiedMs", "embeddedLocation",
// "width", "height", "duration", "bitrate", "codec", "fps", "baseFps",
// "sizeBytes", "audioCodec", "audioChannels"}, every key present, null when
// unknown or not finite. "fps" is the stream's average rate, "baseFps" its
// base rate (ffmpeg's r_frame_rate, written "tbr"): the page takes the
// average and falls back to the base rate. Failures, checked in this order:
//   - find_ffmpeg's VIDEO.FFMPEG_MISSING;
//   - VIDEO.NOT_FOUND "视频文件不存在: {path}" {"path"} when nothing exists at
//     path (ffmpeg is not run);
//   - the start-failure rule with VIDEO.PROBE_FAILED {"path"};
//   - VIDEO.PROBE_FAILED "无法从 ffmpeg 输出解析元信息：{last stderr line, or
//     未知错误}" {"path"} when no video stream line was printed.
// Size and modification time are read from the file's status after the run.
Result<json> video_meta(ProcessLauncher& processes, const std::string& path,
                        const std::optional<std::string>& ffmpeg_path);

}  // namespace vellicor
