/*
 * Runs ffmpeg on an input without naming an output and reads the description it prints on standard
 * error. run_probe does the run for both callers: probe_media turns a failed start into an empty
 * probe, while video_meta reports it and combines the parsed description with the file's size and
 * modification time.
 */
#include "commands/video/video_meta.h"

#include <sys/stat.h>

#include <cmath>

#include "commands/video/ffmpeg_locator.h"
#include "fs/path_safety.h"

namespace vellicor {

namespace {

template <class T>
json or_null(const std::optional<T>& v) {
  return v ? json(*v) : json(nullptr);
}

// JSON has no form for NaN or infinity, so these become null like a missing value.
json finite_or_null(const std::optional<double>& v) { return v && std::isfinite(*v) ? json(*v) : json(nullptr); }

}  // namespace

Result<OutputLines, SpawnError> run_probe(ProcessLauncher& processes, const std::string& ffmpeg,
                                          const std::string& file) {
  ProcessCommand command = nice_command(ffmpeg);
  // The file: form keeps ffmpeg from taking a name with a colon, such as "a:b.mp4", for a
  // protocol.
  command.args.insert(command.args.end(), {"-hide_banner", "-i", ffmpeg_file_arg(file)});
  auto output = processes.run_captured(command);
  if (!output.ok()) return output.error();
  return split_output_lines(output.value().err);
}

MediaProbe probe_media(ProcessLauncher& processes, const std::string& ffmpeg, const std::string& file) {
  auto lines = run_probe(processes, ffmpeg, file);
  return lines.ok() ? parse_media_probe(lines.value()) : MediaProbe{};
}

Result<json> video_meta(ProcessLauncher& processes, const std::string& path,
                        const std::optional<std::string>& ffmpeg_path) {
  std::string ffmpeg = TRY(find_ffmpeg(ffmpeg_path));
  json path_params = {{"path", path}};
  // Must come before stat: c_str() ends at the first NUL for the system call, so a shorter,
  // different path would be examined.
  if (has_nul_byte(path)) return nul_path_error("VIDEO.NOT_FOUND", "path", path);
  struct stat st;
  // Any stat failure counts as not found, including a folder that may not be searched.
  if (::stat(path.c_str(), &st) != 0)
    return app_error_with_params("VIDEO.NOT_FOUND", "视频文件不存在: " + path, path_params);

  auto lines = run_probe(processes, ffmpeg, path);
  if (!lines.ok()) return ffmpeg_start_error(lines.error(), ffmpeg, "VIDEO.PROBE_FAILED", path_params);
  auto d = parse_video_description(lines.value());
  if (!d)
    return app_error_with_params("VIDEO.PROBE_FAILED",
                                 "无法从 ffmpeg 输出解析元信息：" + last_line(lines.value()).value_or("未知错误"),
                                 path_params);

  // The file may disappear during the probe; both values then stay null and the reply still
  // succeeds.
  json size_bytes = nullptr, modified_ms = nullptr;
  if (::stat(path.c_str(), &st) == 0) {
    size_bytes = static_cast<std::int64_t>(st.st_size);
    // Times before 1970 stay null. Otherwise 1700000000 s and 123456789 ns give 1700000000123.
    if (st.st_mtim.tv_sec >= 0)
      modified_ms = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
  }
  return json{
      {"creationTime", or_null(d->creation_time)},
      {"modifiedMs", modified_ms},
      {"embeddedLocation", or_null(d->location)},
      {"width", or_null(d->width)},
      {"height", or_null(d->height)},
      {"duration", finite_or_null(d->duration)},
      {"bitrate", finite_or_null(d->bitrate)},
      {"codec", d->codec},
      {"fps", finite_or_null(d->fps)},
      {"baseFps", finite_or_null(d->base_fps)},
      {"sizeBytes", size_bytes},
      {"audioCodec", or_null(d->audio_codec)},
      {"audioChannels", or_null(d->audio_channels)},
  };
}

}  // namespace vellicor
