#include "commands/video/playback_cache.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "commands/video/playback_plan.h"
#include "text/utf8.h"
#include "fs/path_safety.h"

namespace vellicor {

namespace {

bool is_lower_hex(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// How a name in the cache folder stands to the source.
enum class CopyKind { none, tagged_current, untagged_current, other };

CopyKind copy_kind(const std::string& name, const std::string& key, const std::string& tag) {
  if (!name.starts_with(key) || !name.ends_with(".mp4")) return CopyKind::none;
  const std::string rest = name.substr(key.size());
  const bool tagged = rest.size() > kSourceTagDigits + 1 && rest[0] == '-' && rest[kSourceTagDigits + 1] == '-' &&
                      is_lower_hex(rest.substr(1, kSourceTagDigits));
  if (tagged && rest.substr(1, kSourceTagDigits) != tag) return CopyKind::none;
  if (!rest.ends_with("-v12.mp4")) return CopyKind::other;
  return tagged ? CopyKind::tagged_current : CopyKind::untagged_current;
}

// Calls visit with the raw name, its text and its kind for every copy of the
// source in the folder until visit answers false. False when the key or the
// tag cannot be made, the folder cannot be listed or either path holds a NUL
// byte.
bool each_copy(const std::string& cache_dir, const std::string& video_path,
               const std::function<bool(int dir_fd, const char* raw, const std::string& name, CopyKind kind)>& visit) {
  if (has_nul_byte(cache_dir) || has_nul_byte(video_path)) return false;
  auto key = transcode_cache_key(video_path);
  auto tag = source_tag(video_path);
  if (!key || !tag) return false;
  DIR* listing = ::opendir(cache_dir.c_str());
  if (!listing) return false;
  while (struct dirent* entry = ::readdir(listing)) {
    std::string name = utf8_lossy(entry->d_name);
    const CopyKind kind = copy_kind(name, *key, *tag);
    if (kind != CopyKind::none && !visit(::dirfd(listing), entry->d_name, name, kind)) break;
  }
  ::closedir(listing);
  return true;
}

}  // namespace

std::optional<std::string> find_transcode_cache(const std::string& cache_dir, const std::string& video_path) {
  std::optional<std::string> current, untagged, other;
  each_copy(cache_dir, video_path, [&](int, const char*, const std::string& name, CopyKind kind) {
    std::string full = path_text(std::filesystem::path(cache_dir) / name);
    if (kind == CopyKind::tagged_current) {
      current = full;
      return false;
    }
    std::optional<std::string>& slot = kind == CopyKind::untagged_current ? untagged : other;
    if (!slot) slot = full;
    return true;
  });
  if (current) return current;
  return untagged ? untagged : other;
}

std::uint64_t remove_transcode_caches(const std::string& cache_dir, const std::string& video_path) {
  std::uint64_t removed = 0;
  each_copy(cache_dir, video_path, [&](int dir_fd, const char* raw, const std::string&, CopyKind) {
    if (::unlinkat(dir_fd, raw, 0) == 0) ++removed;
    return true;
  });
  return removed;
}

}  // namespace vellicor
