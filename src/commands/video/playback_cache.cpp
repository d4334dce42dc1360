#include "commands/video/playback_cache.h"

#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "commands/video/playback_plan.h"
#include "text/utf8.h"

namespace vellicor {

namespace {

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Calls visit with the raw name and its text for every copy of the source in
// the folder until visit answers false. False when the key cannot be made or
// the folder cannot be listed.
bool each_copy(const std::string& cache_dir, const std::string& video_path,
               const std::function<bool(int dir_fd, const char* raw, const std::string& name)>& visit) {
  auto key = transcode_cache_key(video_path);
  if (!key) return false;
  DIR* listing = ::opendir(cache_dir.c_str());
  if (!listing) return false;
  while (struct dirent* entry = ::readdir(listing)) {
    std::string name = utf8_lossy(entry->d_name);
    if (starts_with(name, *key) && ends_with(name, ".mp4") && !visit(::dirfd(listing), entry->d_name, name))
      break;
  }
  ::closedir(listing);
  return true;
}

}  // namespace

std::optional<std::string> find_transcode_cache(const std::string& cache_dir, const std::string& video_path) {
  std::optional<std::string> current, older;
  each_copy(cache_dir, video_path, [&](int, const char*, const std::string& name) {
    std::string full = path_text(std::filesystem::path(cache_dir) / name);
    if (ends_with(name, "-v12.mp4")) {
      current = full;
      return false;
    }
    if (!older) older = full;
    return true;
  });
  return current ? current : older;
}

std::uint64_t remove_transcode_caches(const std::string& cache_dir, const std::string& video_path) {
  std::uint64_t removed = 0;
  each_copy(cache_dir, video_path, [&](int dir_fd, const char* raw, const std::string&) {
    if (::unlinkat(dir_fd, raw, 0) == 0) ++removed;
    return true;
  });
  return removed;
}

}  // namespace vellicor
