// The temporary file a package is written to before it is renamed over its
// output: ".vellicor-PID-N.part" in the output's folder (the rename must not
// cross file systems), created exclusively by this program, locked (flock)
// for as long as its writer lives, and recorded in the journal folder
// "vellicor-packages" of the private temporary directory. A writer that
// ends without finishing, even killed, leaves a file whose lock is gone;
// sweep_unfinished_packages, run at start-up, removes such files.
#pragma once

#include <filesystem>
#include <string>

#include "app/result.h"

namespace vellicor {

class PackageTemp {
 public:
  // Creates the file beside out_path, mode 0666 before the umask (or the
  // mode of a regular file already at out_path); fails with the errno.
  static Result<PackageTemp, int> create(const std::filesystem::path& out_path);

  PackageTemp(PackageTemp&& other) noexcept;
  PackageTemp& operator=(PackageTemp&&) = delete;
  PackageTemp(const PackageTemp&) = delete;
  PackageTemp& operator=(const PackageTemp&) = delete;
  // Removes the file unless it was committed, and its journal record.
  ~PackageTemp();

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

  // Flushes the file to disk and renames it over out_path; fails with the
  // errno, the file then staying for the destructor to remove.
  Result<void, int> commit(const std::filesystem::path& out_path);

 private:
  PackageTemp(int fd, std::filesystem::path path, std::filesystem::path record)
      : fd_(fd), path_(std::move(path)), record_(std::move(record)) {}
  int fd_ = -1;
  std::filesystem::path path_;
  std::filesystem::path record_;  // the journal record; empty when none could be made
  bool committed_ = false;
};

// The journal folder under the private temporary directory.
std::filesystem::path package_journal_dir(const std::filesystem::path& temp_dir);

// Removes every recorded package file whose writer is gone (its lock can be
// taken) and the records of files no longer there; files still being
// written are left alone. Failures are ignored.
void sweep_unfinished_packages();

}  // namespace vellicor
