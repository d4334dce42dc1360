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

// Replaces the file at path with bytes: they are written to a fresh sibling
// (created exclusively, never through a symbolic link, mode 0666 before the
// umask), flushed, and renamed over path, so readers see the old or the new
// content, never a part. A symbolic link at path is replaced, not followed.
// On failure the sibling is removed and the error number is answered.
Result<void, int> replace_file(const std::filesystem::path& path, std::string_view bytes);

// Appends line and a line feed to the log file at path: opened anew for
// appending, created 0666 before the umask, never through a symbolic link,
// then closed. Every failure is ignored: logging never affects the caller.
void append_log_line(const std::filesystem::path& path, std::string_view line);

}  // namespace vellicor
