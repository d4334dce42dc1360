/*
 * Wraps disk steps so that each failure comes back as an errno, which os_failure can turn into an
 * AppError. Folder creation uses std::filesystem and write_file works on a raw descriptor, while
 * reading and whole-file copies are delegated to RegularFile and copy_file_whole.
 */
#include "commands/files/fs_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"
#include "platform/regular_file.h"

namespace vellicor {
namespace fs = std::filesystem;

// A failure must not carry 0, which as an errno means no error.
Errno errno_of(const std::error_code& ec) { return ec.value() != 0 ? ec.value() : EIO; }

namespace {

bool holds_nul(const fs::path& path) { return path.native().find('\0') != std::string::npos; }

}  // namespace

Result<void, Errno> create_dirs(const fs::path& dir) {
  if (holds_nul(dir)) return err(EINVAL);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return err(errno_of(ec));
  return {};
}

Result<void, Errno> write_file(const fs::path& path, std::string_view bytes, WriteMode mode) {
  if (holds_nul(path)) return err(EINVAL);
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return err(errno);
  while (!bytes.empty()) {
    // write may take only part of the data: if 4 of 10 bytes go out, the next round sends the
    // other 6. A call interrupted by a signal is repeated with the same bytes.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close may overwrite errno.
      int e = errno;
      ::close(fd);
      return err(e);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // Some file systems report a failed write only at close, so its result counts too.
  if (::close(fd) != 0 && errno != EINTR) return err(errno);
  return {};
}

Result<std::string, Errno> read_file(const fs::path& path) {
  auto file = RegularFile::open(path);
  if (!file.ok()) return err(file.error());
  std::string out;
  if (auto read = file->read_into(out, UINT64_MAX); !read.ok()) return err(read.error());
  return out;
}

Result<void, Errno> copy_file_contents(const fs::path& from, const fs::path& to) {
  if (holds_nul(from) || holds_nul(to)) return err(EINVAL);
  return copy_file_whole(from, to);
}

Result<void, Errno> copy_file_keeping_times(const fs::path& from, const fs::path& to) {
  if (holds_nul(from) || holds_nul(to)) return err(EINVAL);
  return copy_file_whole(from, to, ReplaceKinds::FileOrLink, CopyTimes::Keep);
}

AppError os_failure(std::string code, Errno errnum, std::string_view key, std::string_view value) {
  return app_error_with_params(std::move(code), os_error_text(errnum), json{{std::string(key), std::string(value)}});
}

}  // namespace vellicor
