// Whole-file reads and replacing writes, and the text form of an operating
// system error, for the small state and log files of the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/result.h"

namespace vellicor {

// The system error text that file failures carry in their detail: the
// system's description, " (os error N)".
std::string os_error_text(int errnum);

// The whole content of a file; nullopt when it cannot be opened or read
// (missing, a directory, no permission).
std::optional<std::string> read_file_bytes(const std::filesystem::path& path);

// What may stand at a path that replace_file or copy_file_whole replaces.
enum class ReplaceKinds {
  // A regular file, a symbolic link (replaced, never followed) or nothing: a
  // folder fails with EISDIR, anything else (a fifo, a device, a socket) with
  // EINVAL, as the rename would remove it, e.g. a pipe another program reads
  // or a device node, where the caller meant to write data.
  FileOrLink,
  // A regular file or nothing: a symbolic link fails with ELOOP, a folder
  // with EISDIR, anything else (fifo, device, socket) with EINVAL.
  RegularOnly,
};

// Replaces the file at path with bytes: they are written to a part file
// beside it (platform/part_file.h), flushed, and renamed over path, so
// readers see the old or the new content, never a part, also when the
// writer is killed or the disk is full. On failure the old file stays, the
// part file is removed and the error number is answered.
Result<void, int> replace_file(const std::filesystem::path& path, std::string_view bytes,
                               ReplaceKinds kinds = ReplaceKinds::FileOrLink);

// Whether a copy also takes over its source's access and modification times
// (as read before the copy touched the source).
enum class CopyTimes { No, Keep };

// Copies the regular file `from` over `to` the same way, with the source's
// permission bits; a source that is no regular file (a fifo, a device)
// fails with EINVAL, a folder with EISDIR, before a byte is read.
Result<void, int> copy_file_whole(const std::filesystem::path& from, const std::filesystem::path& to,
                                  ReplaceKinds kinds = ReplaceKinds::FileOrLink, CopyTimes times = CopyTimes::No);

// Appends line and a line feed to the log file at path: opened anew for
// appending, created 0666 before the umask, never through a symbolic link,
// then closed. Every failure is ignored: logging never affects the caller.
void append_log_line(const std::filesystem::path& path, std::string_view line);

}  // namespace vellicor
