/*
 * Writes a file under a temporary name and swaps it into place. create opens, locks and journals
 * the temporary file, write and copy_from append to it, commit renames it, and the destructor
 * clears away what is left. The open descriptor carries the lock, by which
 * sweep_unfinished_part_files tells a living writer from a dead one.
 */
#include "platform/part_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/paths.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = ".vellicor-";
constexpr std::string_view kSuffix = ".part";

bool is_part_file_name(std::string_view name) { return name.starts_with(kPrefix) && name.ends_with(kSuffix); }

// The journal folder, created when missing; empty when the private
// temporary directory is not usable.
fs::path journal_dir() {
  auto temp = private_temp_dir();
  if (!temp.ok()) return {};
  fs::path dir = part_journal_dir(temp.value());
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return dir;
}

// Records path in the journal as a symbolic link named like the file.
fs::path record(const fs::path& path) {
  // A failed record is no error for create, which goes on with an empty one; a sweep will then not
  // find the file.
  fs::path dir = journal_dir();
  if (dir.empty()) return {};
  std::error_code ec;
  // The link needs an absolute target, because the sweep may run from another working directory.
  fs::path target = fs::absolute(path, ec);
  if (ec) return {};
  fs::path link = dir / path.filename();
  if (::symlink(target.c_str(), link.c_str()) != 0) return {};
  return link;
}

}  // namespace

fs::path part_journal_dir(const fs::path& temp_dir) { return temp_dir / "vellicor-parts"; }

Result<PartFile, int> PartFile::create(const fs::path& out_path) {
  static std::atomic<unsigned> counter{0};
  fs::path folder = out_path.parent_path();
  struct stat old {};
  mode_t mode = ::stat(out_path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0;
  for (;;) {
    std::string name =
        std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + std::string(kSuffix);
    fs::path path = folder / name;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // A leftover of an earlier process with the same pid may hold the name; the next round tries
    // the next counter value.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return err(errno);
    // The lock comes before the record, so a sweep that finds the record also finds the lock held.
    // The umask trims only the mode given to open, so fchmod can restore an old 0664 where umask
    // 022 had left 0644.
    if (::flock(fd, LOCK_EX) != 0 || (mode != 0 && ::fchmod(fd, mode) != 0)) {
      int e = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return err(e);
    }
    return PartFile(fd, path, record(path));
  }
}

PartFile::PartFile(PartFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), record_(std::move(other.record_)), committed_(other.committed_) {
  // With fd_ at -1 the destructor of the moved-from object leaves file and record to the new
  // owner.
  other.fd_ = -1;
  other.path_.clear();
  other.record_.clear();
}

PartFile::~PartFile() {
  if (fd_ < 0) return;
  // Both names go before the descriptor is closed, so the lock is still held while they disappear.
  if (!committed_) ::unlink(path_.c_str());
  if (!record_.empty()) ::unlink(record_.c_str());
  ::close(fd_);
}

Result<void, int> PartFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return err(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Result<void, int> PartFile::copy_from(int from) {
  std::string buffer(std::size_t{1} << 20, '\0');
  for (;;) {
    ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n == 0) return {};
    if (n < 0) {
      if (errno == EINTR) continue;
      return err(errno);
    }
    if (auto written = write(std::string_view(buffer.data(), static_cast<std::size_t>(n))); !written.ok())
      return written;
  }
}

Result<void, int> PartFile::commit(const fs::path& out_path) {
  if (::fsync(fd_) != 0) return err(errno);
  if (::rename(path_.c_str(), out_path.c_str()) != 0) return err(errno);
  committed_ = true;
  return {};
}

void sweep_unfinished_part_files() {
  fs::path dir = journal_dir();
  if (dir.empty()) return;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& link = it->path();
    std::error_code read_ec;
    fs::path target = fs::read_symlink(link, read_ec);
    if (read_ec || !is_part_file_name(target.filename().string())) {
      ::unlink(link.c_str());
      continue;
    }
    int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // ENOENT also covers a file that was renamed by commit before its writer was killed. After
      // other errors the record stays for a later sweep.
      if (errno == ENOENT) ::unlink(link.c_str());
      continue;
    }
    struct stat st {};
    // A writer that still lives holds the lock: its file and record stay.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(target.c_str());
      ::unlink(link.c_str());
    }
    ::close(fd);
  }
}

}  // namespace vellicor
