// Files that are huge by size and tiny on disk: a few leading bytes, then a
// hole up to the size, as a hostile or damaged file may be.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vellicor::testing {

// Writes `head` at the start of path and extends the file to `size` bytes
// without writing the rest; false when the file could not be made.
inline bool make_sparse_file(const std::filesystem::path& path, std::string_view head, std::uint64_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
            ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  ::close(fd);
  return ok;
}

inline constexpr std::uint64_t kOneGiB = std::uint64_t{1} << 30;

}  // namespace vellicor::testing
