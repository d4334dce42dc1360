/*
 * Keeps the allowed folders in canonical form, so covers can test by path prefix and needs a
 * canonical folder from its caller.
 */
#include "stream/media_roots.h"

#include <algorithm>
#include <system_error>

#include "fs/path_safety.h"

namespace vellicor {
namespace fs = std::filesystem;

void MediaRoots::add(const fs::path& dir) {
  std::error_code ec;
  // Resolved before the mutex is taken, so a slow file system does not hold up covers or list.
  fs::path canonical = fs::canonical(dir, ec);
  if (ec) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (std::find(roots_.begin(), roots_.end(), canonical) != roots_.end()) return;
  roots_.push_back(std::move(canonical));
}

bool MediaRoots::covers(const fs::path& canonical_folder) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty list covers nothing.
  return std::any_of(roots_.begin(), roots_.end(),
                     [&](const fs::path& root) { return path_starts_with(canonical_folder.string(), root.string()); });
}

std::vector<fs::path> MediaRoots::list() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The copy is made while the lock is held.
  return roots_;
}

}  // namespace vellicor
