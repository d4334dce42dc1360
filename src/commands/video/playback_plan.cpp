/*
 * Chooses how a source is to be played from its probed codec and container names, and builds the
 * names that tie cached copies to it. transcode_cache_key and source_tag read the file system,
 * while the plan, audio and bitrate choices depend on their arguments alone. The prefix made by
 * transcode_cache_key must stay the same as the start of what cache_file_name writes, since the
 * key is how a source's copies are recognised.
 */
#include "commands/video/playback_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "hash/file_hash.h"
#include "text/contains.h"
#include "text/utf8.h"

namespace vellicor {

namespace fs = std::filesystem;

namespace {

// The file name without its last extension; nullopt for no file name.
std::optional<std::string> file_stem(const std::string& source) {
  fs::path name = fs::path(source).filename();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return path_text(name.stem());
}

}  // namespace

bool is_hevc_codec(const std::string& codec) {
  return codec == "hevc" || contains(codec, "hvc1") || contains(codec, "hev1") || contains(codec, "265");
}

PlaybackPlan plan_playback(const std::optional<std::string>& codec, const std::optional<std::string>& container,
                           bool webview_hevc) {
  std::string c = codec.value_or("");
  // ffmpeg may name a family of formats, as in "mov,mp4,m4a,3gp,3g2,mj2", so parts of the text are
  // matched; "matroska,webm" matches none, and H.264 in it becomes a remux.
  bool playable = !container || contains(*container, "mp4") || contains(*container, "mov") ||
                  contains(*container, "m4a") || *container == "3gp";
  bool copyable = is_hevc_codec(c) ? webview_hevc : c == "h264";
  if (!copyable) return PlaybackPlan{"transcode", false};
  return PlaybackPlan{playable ? "direct" : "remux", true};
}

std::optional<std::string> transcode_cache_key(const std::string& source) {
  struct stat st;
  if (::stat(source.c_str(), &st) != 0 || st.st_mtim.tv_sec < 0) return std::nullopt;
  auto stem = file_stem(source);
  if (!stem) return std::nullopt;
  return *stem + "-" + std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec);
}

std::optional<std::string> source_tag(const std::string& source) {
  struct stat st;
  std::error_code ec;
  const fs::path canonical = fs::canonical(source, ec);
  if (ec || ::stat(canonical.c_str(), &st) != 0) return std::nullopt;
  // A path cannot hold a NUL, so the separators keep the three parts from running into each other.
  const std::string identity = canonical.string() + '\0' + std::to_string(st.st_dev) + '\0' + std::to_string(st.st_ino);
  return sha256_hex(identity).substr(0, kSourceTagDigits);
}

std::string cache_file_name(const std::string& source, std::uint64_t size, std::int64_t mtime_secs,
                            const std::optional<std::string>& tag) {
  return file_stem(source).value_or("video") + "-" + std::to_string(size) + "-" +
         std::to_string(std::max<std::int64_t>(mtime_secs, 0)) + (tag ? "-" + *tag : "") + "-v12.mp4";
}

bool copy_audio(const MediaProbe& probe) {
  bool codec_ok = probe.audio_codec == "aac" || probe.audio_codec == "mp3";
  return codec_ok && (!probe.audio_channels || *probe.audio_channels < 3);
}

std::uint32_t target_bitrate_kbps(const MediaProbe& probe) {
  // 0 means unknown here, so it falls through to the size steps: with 1920 as the longer side the
  // answer is 8000, while a known 300 becomes 500.
  if (probe.bitrate_kbps != 0) return std::clamp<std::uint32_t>(probe.bitrate_kbps, 500, 25000);
  if (probe.max_dimension >= 3000) return 20000;
  if (probe.max_dimension >= 1900) return 8000;
  if (probe.max_dimension >= 1280) return 5000;
  return 2500;
}

}  // namespace vellicor
