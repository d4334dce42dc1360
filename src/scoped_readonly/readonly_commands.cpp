/*
 * Grants, restores and forgets read-only paths, and exposes the three operations as commands. Two
 * records are kept: the store file, which outlasts the process, and a process-wide set of open
 * paths behind its own mutex. Grant and forget change the file first and the set only after the
 * save succeeded, so a failed save leaves the set as it was. Restore only reads the file and adds
 * to the set what still resolves.
 */
#include "scoped_readonly/readonly_commands.h"

#include <mutex>

#include "fs/path_safety.h"
#include "scoped_readonly/bookmark_store.h"
#include "text/white_space.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

struct OpenPaths {
  std::mutex mutex;
  std::set<std::string> paths;
};

OpenPaths& open_paths() {
  static OpenPaths paths;
  return paths;
}

void mark_open(const std::string& path, bool open) {
  std::lock_guard<std::mutex> lock(open_paths().mutex);
  if (open) open_paths().paths.insert(path);
  else open_paths().paths.erase(path);
}

Reply text_reply(Result<void, std::string> result) {
  return result.ok() ? Reply::ok() : Reply::reject(std::move(result).error());
}

}  // namespace

std::set<std::string> readonly_open_paths() {
  std::lock_guard<std::mutex> lock(open_paths().mutex);
  return open_paths().paths;
}

Result<void, std::string> grant_readonly_bookmark(const std::optional<fs::path>& app_data, const std::string& path) {
  std::string trimmed(trim_white_space(path));
  if (trimmed.empty()) return err(std::string("路径为空"));
  if (has_nul_byte(trimmed)) return err(std::string(kNulPathText));
  auto bookmark = create_bookmark(trimmed);
  if (!bookmark.ok()) return err(std::move(bookmark).error());
  // Resolving the fresh bookmark adds what creation does not check: that this process can read the
  // item.
  auto resolved = resolve_bookmark(bookmark.value());
  if (!resolved.ok()) return err(std::move(resolved).error());
  // The key is the trimmed text, not the canonical path: for a link /a to /b the key is /a while
  // the bytes name /b.
  auto saved = update_readonly_bookmarks(app_data, [&](BookmarkMap& map) { map[trimmed] = bookmark.value(); });
  if (!saved.ok()) return saved;
  mark_open(trimmed, true);
  return {};
}

std::vector<std::string> restore_readonly_bookmarks(const std::optional<fs::path>& app_data) {
  std::vector<std::string> restored;
  // The loop walks a returned copy, so the store's lock is no longer held during the file checks.
  for (const auto& [path, bytes] : load_readonly_bookmarks(app_data)) {
    if (!resolve_bookmark(bytes).ok()) continue;
    mark_open(path, true);
    restored.push_back(path);
  }
  return restored;
}

Result<void, std::string> forget_readonly_bookmark(const std::optional<fs::path>& app_data, const std::string& path) {
  auto saved = update_readonly_bookmarks(app_data, [&](BookmarkMap& map) { map.erase(path); });
  if (!saved.ok()) return saved;
  mark_open(path, false);
  return {};
}

void register_scoped_readonly_commands(CommandRegistry& registry) {
  registry.add("grant_readonly_bookmark", [](CommandCall& call) {
    return text_reply(grant_readonly_bookmark(call.ctx().paths.app_data, call.str("path")));
  });
  registry.add("restore_readonly_bookmarks", [](CommandCall& call) {
    return Reply::ok(json(restore_readonly_bookmarks(call.ctx().paths.app_data)));
  });
  registry.add("forget_readonly_bookmark", [](CommandCall& call) {
    return text_reply(forget_readonly_bookmark(call.ctx().paths.app_data, call.str("path")));
  });
}

}  // namespace vellicor
