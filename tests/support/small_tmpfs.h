// A small file system of its own for one test: a tmpfs of the given size
// mounted on a fresh folder, so that a test can fill a disk (writes then
// fail with ENOSPC) or cross file systems (renames fail with EXDEV). CI runs
// the tests as root, which may mount; a failed mount fails the test through
// ready(). The file system is unmounted when the object goes.
#pragma once

#include <sys/mount.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace vellicor::testing {

class SmallTmpfs {
 public:
  explicit SmallTmpfs(std::uint64_t bytes) {
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  // False when the mount failed (the test is not run as root).
  bool ready() const { return mounted_; }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

}  // namespace vellicor::testing
