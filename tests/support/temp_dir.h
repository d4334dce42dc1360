// A fresh directory under the system temporary directory for one test. It is
// made when the TempDir is constructed and removed, with everything below it,
// when the TempDir is destroyed; its permissions are restored first so that a
// test may leave it unreadable or unwritable.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace vellicor::testing {

class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "vellicor-test-XXXXXX").string();
    path_ = mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vellicor::testing
