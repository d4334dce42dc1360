/*
 * Reads, replaces, copies and appends to whole files with direct system calls. Replacing and
 * copying share one path: check what stands at the target, fill a part file made for it, and
 * commit that over the target as the last step. An early return before the commit leaves the
 * target as it was. Interrupted reads and writes in the loops here are retried.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/part_file.h"
#include "platform/regular_file.h"

namespace vellicor {
namespace fs = std::filesystem;

// For ENOENT this gives "No such file or directory (os error 2)" in the C locale.
std::string os_error_text(int errnum) {
  return std::string(std::strerror(errnum)) + " (os error " + std::to_string(errnum) + ")";
}

std::optional<std::string> read_file_bytes(const fs::path& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      // A failure midway drops what was read so far, so a caller does not mistake part of a file
      // for the whole.
      return std::nullopt;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return out;
}

namespace {

// Whether what stands at path may be replaced: 0, or the errno refusing it.
int replace_refusal(const fs::path& path, ReplaceKinds kinds) {
  // lstat looks at a link itself, not at its target. When it fails, as for a missing entry,
  // nothing is refused here and any real problem is left to the later steps.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (S_ISREG(st.st_mode)) return 0;
  if (S_ISLNK(st.st_mode)) return kinds == ReplaceKinds::FileOrLink ? 0 : ELOOP;
  return EINVAL;
}

}  // namespace

Result<void, int> replace_file(const fs::path& path, std::string_view bytes, ReplaceKinds kinds) {
  // A path may hold a NUL, but c_str() readers stop at it: "a\0b" would act on the file "a".
  if (path.native().find('\0') != std::string::npos) return err(EINVAL);
  if (int refused = replace_refusal(path, kinds)) return err(refused);
  auto part = PartFile::create(path);
  if (!part.ok()) return err(part.error());
  TRY(part->write(bytes));
  return part->commit(path);
}

Result<void, int> copy_file_whole(const fs::path& from, const fs::path& to, ReplaceKinds kinds, CopyTimes times) {
  if (to.native().find('\0') != std::string::npos) return err(EINVAL);
  auto source = RegularFile::open(from);
  if (!source.ok()) return err(source.error());
  struct stat st {};
  // Taken before copying, since reading the source may change its access time.
  if (::fstat(source->fd(), &st) != 0) return err(errno);
  if (int refused = replace_refusal(to, kinds)) return err(refused);
  auto part = PartFile::create(to);
  if (!part.ok()) return err(part.error());
  // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes
  // 0644.
  if (::fchmod(part->fd(), st.st_mode & 07777) != 0) return err(errno);
  TRY(part->copy_from(source->fd()));
  const struct timespec stamps[2] = {st.st_atim, st.st_mtim};
  // Set after the content is written, because writing would move the modification time again.
  if (times == CopyTimes::Keep && ::futimens(part->fd(), stamps) != 0) return err(errno);
  return part->commit(to);
}

void append_log_line(const fs::path& path, std::string_view line) {
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return;
  // Line and line feed go out in one buffer, so that normally one write appends both; the loop
  // handles a short write by sending the rest.
  std::string out(line);
  out.push_back('\n');
  std::string_view rest = out;
  while (!rest.empty()) {
    ssize_t n = write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  close(fd);
}

}  // namespace vellicor
