// Files written whole or not at all. The bytes go to a temporary file of our
// own beside the target, ".vellicor-PID-N.part" in the target's folder (the
// final rename must not cross file systems), created exclusively by this
// program, locked (flock) for as long as its writer lives, and recorded in
// the journal folder "vellicor-parts" of the private temporary directory.
// Committing flushes the file to disk and renames it over the target, so the
// target is at every moment either the complete old file or the complete new
// one. A writer that ends without committing removes its file; one that is
// killed leaves a file whose lock is gone, which sweep_unfinished_part_files,
// run at start-up, removes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/result.h"

namespace vellicor {

class PartFile {
 public:
  // Creates the file beside target, mode 0666 before the umask (or the mode
  // of a regular file already at target); fails with the errno.
  static Result<PartFile, int> create(const std::filesystem::path& target);

  PartFile(PartFile&& other) noexcept;
  PartFile& operator=(PartFile&&) = delete;
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  // Removes the file unless it was committed, and its journal record.
  ~PartFile();

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

  // Appends bytes; fails with the errno (ENOSPC on a full disk).
  Result<void, int> write(std::string_view bytes);

  // Appends everything that can still be read from the descriptor `from`;
  // fails with the errno of the read or the write.
  Result<void, int> copy_from(int from);

  // Flushes the file to disk and renames it over target; fails with the
  // errno, the file then staying for another commit or for the destructor.
  Result<void, int> commit(const std::filesystem::path& target);

 private:
  PartFile(int fd, std::filesystem::path path, std::filesystem::path record)
      : fd_(fd), path_(std::move(path)), record_(std::move(record)) {}
  int fd_ = -1;
  std::filesystem::path path_;
  std::filesystem::path record_;  // the journal record; empty when none could be made
  bool committed_ = false;
};

// The journal folder under the private temporary directory.
std::filesystem::path part_journal_dir(const std::filesystem::path& temp_dir);

// Removes every recorded part file whose writer is gone (its lock can be
// taken) and the records of files no longer there; files still being
// written are left alone. Failures are ignored.
void sweep_unfinished_part_files();

}  // namespace vellicor
