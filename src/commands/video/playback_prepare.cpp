/*
 * Turns a playback request into a path that can be played, by answering the source itself, a
 * finished copy from the cache or a new copy made with ffmpeg. prepare_video_playback checks its
 * paths, names the copy after the source's status and looks for it before it probes, plans and
 * runs ffmpeg. Output goes to a partial file that gets its final name in the last step, so the
 * failure exits after the run starts must remove it first. probe_playback answers just the plan's
 * kind and writes no copy.
 */
#include "commands/video/playback_prepare.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "app/stderr_line.h"
#include "commands/video/ffmpeg_locator.h"
#include "commands/video/playback_plan.h"
#include "commands/video/transcode_runner.h"
#include "commands/video/video_meta.h"
#include "platform/file_io.h"
#include "text/utf8.h"
#include "text/white_space.h"
#include "fs/path_safety.h"

namespace vellicor {

namespace fs = std::filesystem;

namespace {

// The first encoder tried. The web view's platform has no hardware encoder
// that can be relied upon, so the first attempt is libx264 at the target
// bitrate; the retry is libx264 at constant quality.
constexpr const char* kPrimaryEncoder = "libx264";

// Debug form of an optional text: None, or Some("...") with quotes,
// backslashes and control characters escaped.
std::string debug_text(const std::optional<std::string>& v) {
  if (!v) return "None";
  std::string out = "Some(\"";
  // Read as unsigned, since bytes of multi-byte UTF-8 text could be negative as char and would
  // then pass the c < 0x20 test.
  for (unsigned char c : *v) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\")";
}

// A hidden sibling of the final copy that no cache lookup matches.
std::string partial_name(const std::string& final_name) {
  // The process id separates processes that share the folder and the counter separates calls
  // within one, so two runs for the same source do not write to one file.
  static std::atomic<unsigned> counter{0};
  return "." + final_name + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".mp4";
}

}  // namespace

Result<std::string> prepare_video_playback(ProcessLauncher& processes, EventSink* events, const fs::path& temp_dir,
                                           const PlaybackRequest& request, const CancelToken& cancel) {
  const std::string& source = request.video_path;
  std::string resource = request.resource.value_or("auto");
  std::string ffmpeg = TRY(find_ffmpeg(request.ffmpeg_path));
  json source_params = {{"path", source}};
  // Checked before stat, because c_str() would end at the NUL and another path would be looked up.
  if (has_nul_byte(source)) return nul_path_error("VIDEO.NOT_FOUND", "path", source);
  if (request.cache_dir && has_nul_byte(*request.cache_dir))
    return nul_path_error("VIDEO.CACHE_DIR_FAILED", "path", *request.cache_dir);

  struct stat st;
  if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return app_error_with_params("VIDEO.NOT_FOUND", "视频文件不存在: " + source, source_params);

  bool custom_dir = request.cache_dir && !trim_white_space(*request.cache_dir).empty();
  fs::path cache_dir = custom_dir ? fs::path(*request.cache_dir) : temp_dir / "vellicor-play";
  std::error_code ec;
  fs::create_directories(cache_dir, ec);
  if (ec) return app_error_with_path("VIDEO.CACHE_DIR_FAILED", os_error_text(ec.value()), path_text(cache_dir));

  // Size and time in the name come from this second read; a source that vanished since the first
  // fails here as VIDEO.PROBE_FAILED, not VIDEO.NOT_FOUND.
  if (::stat(source.c_str(), &st) != 0)
    return app_error_with_params("VIDEO.PROBE_FAILED", os_error_text(errno), source_params);
  std::string final_name =
      cache_file_name(source, static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec, source_tag(source));
  fs::path output = cache_dir / final_name;
  struct stat existing;
  if (::stat(output.c_str(), &existing) == 0) return path_text(output);

  MediaProbe probe = probe_media(processes, ffmpeg, source);
  PlaybackPlan plan = plan_playback(probe.video_codec, probe.container, request.webview_hevc);
  if (plan.kind == "direct") return source;

  write_stderr_line("[playback] codec=" + debug_text(probe.video_codec) + " container=" + debug_text(probe.container) +
                    " webview_hevc=" + (request.webview_hevc ? "true" : "false") + " kind=" + plan.kind +
                    " video_copy=" + (plan.video_copy ? "true" : "false"));

  // Kept in the same folder as the output, so the rename stays within one file system and swaps
  // the name in one step.
  fs::path partial = cache_dir / partial_name(final_name);
  TranscodeJob job{
      .source = source,
      .output = path_text(partial),
      .ffmpeg = ffmpeg,
      .preset = resource,
      .audio_copy = copy_audio(probe),
      .hevc_tag = probe.video_codec && is_hevc_codec(*probe.video_codec),
      .bitrate_kbps = target_bitrate_kbps(probe),
      .duration_secs = probe.duration_secs,
      .plan_kind = plan.kind,
      .events = events,
      .cancel = cancel,
  };
  auto discard = [&] { ::unlink(partial.c_str()); };
  auto cancelled = [&] { return cancel.cancelled(); };

  Result<bool> attempt = run_transcode(processes, job, kPrimaryEncoder, plan.video_copy);
  // A false value means a failed run without an error of its own, which only a transcode gets to
  // repeat; a failed remux goes on to the checks below. The leftover is removed before the second
  // run.
  if (attempt.ok() && !attempt.value() && !plan.video_copy) {
    discard();
    attempt = run_transcode(processes, job, std::nullopt, false);
  }
  if (!attempt.ok()) {
    discard();
    return std::move(attempt).error();
  }
  // Tested before the result, so a stopped run is reported as cancelled rather than failed, and a
  // copy that finished despite the cancel is dropped too.
  if (cancelled()) {
    discard();
    return app_error_new("VIDEO.CANCELLED", "用户中止转码");
  }
  if (!attempt.value()) {
    discard();
    return app_error_new("VIDEO.TRANSCODE_FAILED", "ffmpeg 转码失败（视频可能损坏，或该格式 ffmpeg 不支持）");
  }
  if (::rename(partial.c_str(), output.c_str()) != 0) {
    // Saved first, as the unlink in discard may change errno.
    int failure = errno;
    discard();
    return app_error_new("VIDEO.TRANSCODE_FAILED", os_error_text(failure));
  }
  return path_text(output);
}

Result<json> probe_playback(ProcessLauncher& processes, const std::string& video_path,
                            const std::optional<std::string>& ffmpeg_path, bool webview_hevc) {
  std::string ffmpeg = TRY(find_ffmpeg(ffmpeg_path));
  MediaProbe probe = probe_media(processes, ffmpeg, video_path);
  return json{{"kind", plan_playback(probe.video_codec, probe.container, webview_hevc).kind}};
}

}  // namespace vellicor
