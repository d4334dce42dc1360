// One ffmpeg run that writes a playable MP4 copy of a source video (a remux
// with the video stream copied, or an H.264 encode), with progress events
// and cancellation.
//
// The run is `nice -n 15 FFMPEG ARGS`; ffmpeg's standard output carries its
// machine-readable progress ("-progress pipe:1"), read by one reader thread
// per run that emits "transcode-progress" events {"kind", "percent",
// "remainingSecs"} at most every 0.4 s; ffmpeg's standard error is the
// application's. The runner polls every 200 ms for the end of the child and
// for the job's cancel token, and kills the child (only while it is
// unreaped) once the token is cancelled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cancellation.h"
#include "app/event_sink.h"
#include "app/result.h"
#include "platform/process/process.h"

namespace vellicor {

struct TranscodeJob {
  std::string source;
  std::string output;
  std::string ffmpeg;
  std::string preset;  // "low", "medium", "high", "auto", ...
  bool audio_copy = false;
  bool hevc_tag = false;           // the copied video stream is HEVC: tag it hvc1
  std::uint32_t bitrate_kbps = 0;  // 0: none given
  std::optional<double> duration_secs;
  std::string plan_kind;  // "remux" or "transcode", copied into events
  EventSink* events = nullptr;
  CancelToken cancel;  // the run of prepare_video_playback this job serves
};

// Processors available to this process (its CPU affinity), 4 when unknown.
unsigned available_processors();

// "-threads" for a preset with n processors: "high" max(n-1, 1); "low"
// min(n-1, n/4) at least 1; anything else min(n-1, max(n/2, 1)) at least 1.
unsigned transcode_thread_count(const std::string& preset, unsigned n);

// ffmpeg's arguments (after the nice prefix). encoder is ignored when
// video_copy is set; without an encoder libx264 runs at CRF 23.
std::vector<std::string> transcode_args(const TranscodeJob& job, const std::optional<std::string>& encoder,
                                        bool video_copy, unsigned threads);

// Turns progress lines into event payloads. Only "out_time_us=N" lines with
// a known duration > 0 and N >= 0 count; an event is due when at least 0.4 s
// (of elapsed time, taken as at least 0.2 s) have passed since the last one.
class ProgressTracker {
 public:
  ProgressTracker(std::string kind, std::optional<double> duration_secs)
      : kind_(std::move(kind)), duration_(duration_secs.value_or(0.0)) {}
  // The payload to emit for this line, if one is due.
  std::optional<json> on_line(std::string_view line, double elapsed_secs);

 private:
  std::string kind_;
  double duration_;
  double last_event_ = 0.0;
};

// The reader thread's body: reads fd line by line (8 KiB buffer) until end
// of output, a read failure or a line that is not UTF-8, emitting due events
// through events; closes fd.
void transcode_progress_loop(EventSink* events, const std::string& kind, std::optional<double> duration_secs, int fd);

// Runs the job to its end. Answers true when ffmpeg exited with status 0,
// false when it failed, crashed or was killed for the cancel token. Errors:
//   - the start-failure rule with VIDEO.TRANSCODE_FAILED (system text);
//   - VIDEO.TRANSCODE_FAILED "无法读取 ffmpeg 进度" when the progress output
//     cannot be read (no pipe, or no reader thread; the child is then killed
//     and reaped);
//   - VIDEO.TRANSCODE_FAILED "等待转码进程失败: {system text}" when the state of
//     the child cannot be queried (the run is abandoned).
// The output file is left to the caller.
Result<bool> run_transcode(ProcessLauncher& processes, const TranscodeJob& job,
                           const std::optional<std::string>& encoder, bool video_copy);

}  // namespace vellicor
