// Time stamps of files as milliseconds since the Unix epoch, with the birth
// time that std::filesystem does not offer (read through statx).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vellicor {

// Milliseconds since the epoch of a time given as seconds and nanoseconds:
// seconds * 1000 + nanoseconds / 1'000'000 (truncated); 0 for a time before
// the epoch.
std::int64_t system_time_ms(std::int64_t seconds, std::uint32_t nanoseconds);

struct FileStamp {
  bool is_dir = false;
  bool is_regular = false;
  std::uint64_t size = 0;
  std::optional<std::int64_t> created_ms;  // none when the file system reports no birth time
  std::int64_t modified_ms = 0;            // 0 when not reported
};

// The stamp of the entry at path, symbolic links followed; nullopt with errno
// set when its metadata cannot be read.
std::optional<FileStamp> read_file_stamp(const std::filesystem::path& path);

}  // namespace vellicor
