// How a video is to be played in the web view, and the names of its cached
// playable copies.
//
// The web view plays H.264 in MP4-family containers directly, and HEVC only
// when the page says it can. Otherwise the video stream is copied into an MP4
// ("remux") or the video is encoded to H.264 ("transcode").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "commands/video/probe_parse.h"

namespace vellicor {

struct PlaybackPlan {
  std::string kind;  // "direct", "remux" or "transcode"
  bool video_copy = false;
};

// "hevc", or contains "hvc1", "hev1" or "265" (case-sensitive).
bool is_hevc_codec(const std::string& codec);

// Absent codec reads as "". A container is playable when absent, when it
// contains "mp4", "mov" or "m4a", or equals "3gp".
PlaybackPlan plan_playback(const std::optional<std::string>& codec, const std::optional<std::string>& container,
                           bool webview_hevc);

// "{stem}-{size}-{mtime secs}", or nullopt when the source's status cannot be
// read, it has no file stem, or its modification time is before the epoch.
// Every copy of the source has a name that begins with it; so may copies of
// other sources with the same stem, size and time.
std::optional<std::string> transcode_cache_key(const std::string& source);

inline constexpr std::size_t kSourceTagDigits = 16;

// What tells apart sources that share stem, size and time: the first 16
// lowercase hexadecimal digits of the SHA-256 of the source's canonical path,
// a NUL, its device number, a NUL and its inode number (decimal). Nullopt when
// the source cannot be resolved or its status read.
std::optional<std::string> source_tag(const std::string& source);

// "{stem}-{size}-{mtime secs}-{tag}-v12.mp4" ("video" without a file name,
// mtime 0 when before the epoch); without a tag the older naming
// "{stem}-{size}-{mtime secs}-v12.mp4".
std::string cache_file_name(const std::string& source, std::uint64_t size, std::int64_t mtime_secs,
                            const std::optional<std::string>& tag);

// Audio is copied when it is AAC or MP3 with at most two channels (or an
// unknown count).
bool copy_audio(const MediaProbe& probe);

// Target video bitrate in kb/s: the source's overall bitrate clamped to
// 500..25000, else by the longer side: >= 3000 -> 20000, >= 1900 -> 8000,
// >= 1280 -> 5000, else 2500.
std::uint32_t target_bitrate_kbps(const MediaProbe& probe);

}  // namespace vellicor
