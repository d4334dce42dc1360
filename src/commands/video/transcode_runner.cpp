/*
 * Builds the ffmpeg command line for a job, starts the child and waits for it while a second
 * thread turns its progress output into events. The arguments and thread count are worked out
 * first; run_transcode then hands the child's output descriptor to the reader thread and itself
 * polls the child and the cancel token. The reader works on its own copies of the kind and
 * duration plus the event sink pointer, and stops when the pipe ends, so the child has to end
 * before the reader is joined.
 */
#include "commands/video/transcode_runner.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>

#include "commands/video/ffmpeg_locator.h"
#include "commands/video/probe_parse.h"
#include "platform/file_io.h"
#include "platform/machine.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vellicor {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(200);
constexpr double kEventInterval = 0.4;
constexpr double kMinElapsed = 0.2;

std::string kbps(std::uint64_t v) { return std::to_string(v) + "k"; }

// Rounds and holds the result within 32 bits: a bitrate of 3000000000 doubled for the buffer size
// gives 4294967295.
std::uint64_t round_clamped(double v) {
  return static_cast<std::uint64_t>(std::clamp<double>(std::llround(v), 0.0, 4294967295.0));
}

AppError transcode_failed(std::string detail) { return app_error_new("VIDEO.TRANSCODE_FAILED", std::move(detail)); }

}  // namespace

unsigned available_processors() { return usable_processors().value_or(4); }

// One processor is held back, but the answer never drops below 1. With n = 8, "high" gives 7,
// "low" min(7, 2) = 2 and the rest min(7, 4) = 4; with n = 1 spare is 0 and the final max gives 1.
unsigned transcode_thread_count(const std::string& preset, unsigned n) {
  unsigned spare = n > 0 ? n - 1 : 0;
  unsigned threads;
  if (preset == "high") threads = spare;
  else if (preset == "low") threads = std::min(spare, n / 4);
  else threads = std::min(spare, std::max(n / 2, 1u));
  return std::max(threads, 1u);
}

std::vector<std::string> transcode_args(const TranscodeJob& job, const std::optional<std::string>& encoder,
                                        bool video_copy, unsigned threads) {
  std::vector<std::string> a = {"-y", "-i", ffmpeg_file_arg(job.source)};
  if (video_copy) {
    a.insert(a.end(), {"-c:v", "copy"});
    if (job.hevc_tag) a.insert(a.end(), {"-tag:v", "hvc1"});
  } else if (encoder) {
    a.insert(a.end(), {"-threads", std::to_string(threads), "-c:v", *encoder});
    if (job.bitrate_kbps != 0) {
      double b = job.bitrate_kbps;
      // Rounding can leave 1.2 * b equal to b, so the peak is forced at least 1 above the target:
      // 1 rounds to 1 and becomes 2, while 2000 gives 2400 with a buffer of 4000. The 1ull widens
      // the sum to 64 bits, so the largest rate cannot wrap to 0.
      std::uint64_t maxrate = std::max<std::uint64_t>(round_clamped(1.2 * b), job.bitrate_kbps + 1ull);
      a.insert(a.end(),
               {"-b:v", kbps(job.bitrate_kbps), "-maxrate", kbps(std::min<std::uint64_t>(maxrate, 4294967295ull)),
                "-bufsize", kbps(round_clamped(2 * b))});
    }
    a.insert(a.end(), {"-g", "50", "-pix_fmt", "yuv420p"});
  } else {
    a.insert(a.end(), {"-threads", std::to_string(threads), "-c:v", "libx264", "-preset", "veryfast", "-crf", "23",
                       "-g", "50", "-keyint_min", "50", "-sc_threshold", "0", "-pix_fmt", "yuv420p"});
  }
  if (job.audio_copy) a.insert(a.end(), {"-c:a", "copy"});
  else a.insert(a.end(), {"-c:a", "aac", "-ac", "2", "-b:a", "128k"});
  // faststart moves the MP4 index to the front, so a player can start before it has read the whole
  // file.
  a.insert(a.end(), {"-movflags", "+faststart", ffmpeg_file_arg(job.output), "-progress", "pipe:1"});
  return a;
}

std::optional<json> ProgressTracker::on_line(std::string_view line, double elapsed_secs) {
  constexpr std::string_view kKey = "out_time_us=";
  if (line.size() < kKey.size() || line.substr(0, kKey.size()) != kKey) return std::nullopt;
  auto value = read_f64(trim_white_space(line.substr(kKey.size())));
  if (!value) return std::nullopt;
  double done = *value / 1'000'000.0;
  // The negated form also rejects NaN. An unknown duration was stored as 0 and ends here, so such
  // a run emits no progress.
  if (!(duration_ > 0 && done >= 0)) return std::nullopt;
  double elapsed = std::fmax(elapsed_secs, kMinElapsed);
  if (elapsed - last_event_ < kEventInterval) return std::nullopt;
  // Assumes the average speed so far holds: 25 s of 100 s done after 10 s is 2.5 times real time,
  // leaving 75 / 2.5 = 30 s. Up to 1 s done, that speed is too rough and real time is assumed.
  double remaining = done > 1 ? (duration_ - done) / (done / elapsed) : duration_ - done;
  remaining = std::fmax(remaining, 0.0);
  double percent = std::clamp(done / duration_ * 100.0, 0.0, 100.0);
  last_event_ = elapsed;
  return json{{"kind", kind_}, {"percent", percent}, {"remainingSecs", remaining}};
}

void transcode_progress_loop(EventSink* events, const std::string& kind, std::optional<double> duration_secs, int fd) {
  auto start = std::chrono::steady_clock::now();
  ProgressTracker tracker(kind, duration_secs);
  auto handle = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_valid_utf8(line)) return false;
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (auto payload = tracker.on_line(line, elapsed); payload && events) events->emit("transcode-progress", *payload);
    return true;
  };
  std::string pending;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A last line without a newline counts only at a normal end of output, not after a read
      // error.
      if (n == 0 && !pending.empty()) handle(pending);
      break;
    }
    pending.append(buf, static_cast<std::size_t>(n));
    std::size_t start_at = 0, lf;
    bool go_on = true;
    while (go_on && (lf = pending.find('\n', start_at)) != std::string::npos) {
      go_on = handle(std::string_view(pending).substr(start_at, lf - start_at));
      start_at = lf + 1;
    }
    if (!go_on) break;
    // The unfinished tail stays for the next read, so a line or UTF-8 character split between two
    // reads is checked whole.
    pending.erase(0, start_at);
  }
  ::close(fd);
}

Result<bool> run_transcode(ProcessLauncher& processes, const TranscodeJob& job,
                           const std::optional<std::string>& encoder, bool video_copy) {
  ProcessCommand command = nice_command(job.ffmpeg);
  auto args = transcode_args(job, encoder, video_copy, transcode_thread_count(job.preset, available_processors()));
  command.args.insert(command.args.end(), args.begin(), args.end());

  auto spawned = processes.spawn_piped(command);
  if (!spawned.ok()) return ffmpeg_start_error(spawned.error(), job.ffmpeg, "VIDEO.TRANSCODE_FAILED");
  std::unique_ptr<ChildProcess> child = std::move(spawned).value();
  int fd = child->release_stdout();
  if (fd < 0) return transcode_failed("无法读取 ffmpeg 进度");

  std::thread reader;
  try {
    // From here the reader owns fd and closes it; if the thread cannot start, the catch block must
    // close it instead.
    reader = std::thread(transcode_progress_loop, job.events, job.plan_kind, job.duration_secs, fd);
  } catch (const std::system_error&) {
    ::close(fd);
    return transcode_failed("无法读取 ffmpeg 进度");  // the child handle kills and reaps ffmpeg
  }

  bool succeeded = false;
  for (;;) {
    if (job.cancel.cancelled()) {
      // Killing and reaping the child closes its end of the pipe, which lets the reader reach end
      // of output and the join below return.
      child->kill();
      (void)child->wait();
      break;
    }
    auto state = child->try_wait();
    if (!state.ok()) {
      reader.detach();
      return transcode_failed("等待转码进程失败: " + os_error_text(state.error().code));
    }
    if (state.value()) {
      succeeded = state.value()->success();
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  reader.join();
  return succeeded;
}

}  // namespace vellicor
