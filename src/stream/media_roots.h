// The media server's allowed roots: the folders under which uploads may
// write. One ordered list of canonical directory paths (symbolic links
// resolved, absolute, no "." or ".." components) behind one mutex, held only
// for a scan or an append. Entries are never removed.
#pragma once

#include <filesystem>
#include <mutex>
#include <vector>

namespace vellicor {

class MediaRoots {
 public:
  // Adds the canonical form of `dir`. Silently does nothing when the path
  // cannot be resolved (for example it does not exist) or when an equal
  // entry (compared component by component) is already listed, so the same
  // folder reached through a symbolic link is stored once.
  void add(const std::filesystem::path& dir);

  // Whether `canonical_folder` is a root or lies below one, compared
  // component by component (/a/bc is not below /a/b).
  bool covers(const std::filesystem::path& canonical_folder) const;

  std::vector<std::filesystem::path> list() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::filesystem::path> roots_;
};

}  // namespace vellicor
