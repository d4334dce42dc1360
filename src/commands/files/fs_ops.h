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
// Whether a symbolic link at the written path is followed or refused (ELOOP).
enum class LinkPolicy { Follow, Refuse };
// Whether the written path may name any kind of file, or only a regular file
// (or none yet): then a fifo, device or socket standing there is refused
// with EINVAL, and its open does not wait for a reader (a fifo without one
// fails with ENXIO).
enum class FileKinds { Any, RegularOnly };

// Creates the folder with every missing parent (0777 before the umask); an
// existing folder is no error.
Result<void, Errno> create_dirs(const std::filesystem::path& dir);

// Writes bytes to the file, created when missing (0666 before the umask),
// truncated first or appended to.
Result<void, Errno> write_file(const std::filesystem::path& path, std::string_view bytes, WriteMode mode,
                               LinkPolicy links = LinkPolicy::Follow, FileKinds kinds = FileKinds::Any);

// The whole content of a file.
Result<std::string, Errno> read_file(const std::filesystem::path& path);

// Copies a file's content and permission bits to target, creating or
// truncating it.
Result<void, Errno> copy_file_contents(const std::filesystem::path& from, const std::filesystem::path& to);

// copy_file_contents, then the source's access and modification times (with
// their nanoseconds, as read before the copy touched the source) set on the
// target: a copy made into a case keeps the file times that the capture-time
// estimate of a video reads. A failure to read or set the times fails the
// copy with its errno (the copied content stays).
Result<void, Errno> copy_file_keeping_times(const std::filesystem::path& from, const std::filesystem::path& to);

// The errno behind a std::error_code (EIO when it carries none).
Errno errno_of(const std::error_code& ec);

// An AppError whose detail is the system error text of errnum and whose
// params are {key: value}.
AppError os_failure(std::string code, Errno errnum, std::string_view key, std::string_view value);

}  // namespace vellicor
