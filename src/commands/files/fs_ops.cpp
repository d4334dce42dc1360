#include "commands/files/fs_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"

namespace vellicor {
namespace fs = std::filesystem;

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

Result<void, Errno> write_file(const fs::path& path, std::string_view bytes, WriteMode mode, LinkPolicy links,
                               FileKinds kinds) {
  if (holds_nul(path)) return err(EINVAL);
  const bool regular_only = kinds == FileKinds::RegularOnly;
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : O_TRUNC) |
              (links == LinkPolicy::Refuse ? O_NOFOLLOW : 0) | (regular_only ? O_NONBLOCK : 0);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return err(errno);
  if (regular_only) {
    struct stat st {};
    int e = ::fstat(fd, &st) != 0 ? errno : (S_ISREG(st.st_mode) ? 0 : EINVAL);
    if (e != 0) {
      ::close(fd);
      return err(e);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      ::close(fd);
      return err(e);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0 && errno != EINTR) return err(errno);
  return {};
}

Result<std::string, Errno> read_file(const fs::path& path) {
  if (holds_nul(path)) return err(EINVAL);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return err(errno);
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return err(e);
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

Result<void, Errno> copy_file_contents(const fs::path& from, const fs::path& to) {
  if (holds_nul(from) || holds_nul(to)) return err(EINVAL);
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return err(errno_of(ec));
  return {};
}

Result<void, Errno> copy_file_keeping_times(const fs::path& from, const fs::path& to) {
  if (holds_nul(from) || holds_nul(to)) return err(EINVAL);
  struct stat st {};
  if (::stat(from.c_str(), &st) != 0) return err(errno);
  if (auto copied = copy_file_contents(from, to); !copied.ok()) return copied;
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::utimensat(AT_FDCWD, to.c_str(), times, 0) != 0) return err(errno);
  return {};
}

AppError os_failure(std::string code, Errno errnum, std::string_view key, std::string_view value) {
  return app_error_with_params(std::move(code), os_error_text(errnum), json{{std::string(key), std::string(value)}});
}

}  // namespace vellicor
