// The file-system steps the file commands share, each answering the errno of
// a failure so the caller can put the system error text (os_error_text) into
// its AppError. A path holding a NUL byte fails with EINVAL before anything
// is touched: the system would act on the text before the NUL.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/app_error.h"
#include "app/result.h"

namespace vellicor {

using Errno = int;

enum class WriteMode { Truncate, Append };

// Creates the folder with every missing parent (0777 before the umask); an
// existing folder is no error.
Result<void, Errno> create_dirs(const std::filesystem::path& dir);

// Writes bytes to the file, created when missing (0666 before the umask),
// truncated first or appended to.
Result<void, Errno> write_file(const std::filesystem::path& path, std::string_view bytes, WriteMode mode);

// The whole content of a regular file (symbolic links followed); a fifo, a
// device or a socket fails with EINVAL and a folder with EISDIR before a
// byte is read, so a planted fifo never holds the caller.
Result<std::string, Errno> read_file(const std::filesystem::path& path);

// Copies a regular file's content and permission bits over target, whole or
// not at all (copy_file_whole): a failure, a full disk or a killed process
// leaves what stood at target as it was and no partial file behind.
Result<void, Errno> copy_file_contents(const std::filesystem::path& from, const std::filesystem::path& to);

// copy_file_contents, with the source's access and modification times (with
// their nanoseconds, as read before the copy touched the source) set on the
// copy before it is renamed into place: a copy made into a case keeps the
// file times that the capture-time estimate of a video reads.
Result<void, Errno> copy_file_keeping_times(const std::filesystem::path& from, const std::filesystem::path& to);

// The errno behind a std::error_code (EIO when it carries none).
Errno errno_of(const std::error_code& ec);

// An AppError whose detail is the system error text of errnum and whose
// params are {key: value}.
AppError os_failure(std::string code, Errno errnum, std::string_view key, std::string_view value);

}  // namespace vellicor
