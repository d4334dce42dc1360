/*
 * Reads an entry's metadata with one statx call and turns its seconds and nanoseconds into whole
 * milliseconds.
 */
#include "platform/desktop/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace vellicor {

std::int64_t system_time_ms(std::int64_t seconds, std::uint32_t nanoseconds) {
  // Any negative second counts as before the epoch, even -1 s with 999,999,999 ns.
  if (seconds < 0) return 0;
  return seconds * 1000 + static_cast<std::int64_t>(nanoseconds / 1'000'000);
}

std::optional<FileStamp> read_file_stamp(const std::filesystem::path& path) {
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.is_dir = S_ISDIR(sx.stx_mode);
  stamp.is_regular = S_ISREG(sx.stx_mode);
  stamp.size = sx.stx_size;
  // A successful statx may still lack a requested time; the mask tells which fields were filled
  // in, so an absent birth time stays empty instead of becoming 0.
  if (sx.stx_mask & STATX_BTIME) stamp.created_ms = system_time_ms(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
  if (sx.stx_mask & STATX_MTIME) stamp.modified_ms = system_time_ms(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
  return stamp;
}

}  // namespace vellicor
