/*
 * Keeps the map from path to bookmark bytes in one JSON file. Loading and updating take the same
 * mutex at their public entry, while the unlocked loader relies on its caller to hold it. An
 * update reads the file afresh, applies the caller's edit in memory and writes the whole map back,
 * so nothing is cached between calls.
 */
#include "scoped_readonly/bookmark_store.h"

#include <mutex>

#include "app/app_error.h"
#include "commands/files/fs_ops.h"
#include "platform/file_io.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

std::mutex& store_mutex() {
  static std::mutex mutex;
  return mutex;
}

// One malformed entry discards the whole map instead of yielding part of it. Broken JSON gives a
// discarded value, not an exception, and so fails the object test.
BookmarkMap parse_store(const std::string& text) {
  BookmarkMap map;
  json doc = json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("bookmarks") || !doc["bookmarks"].is_object()) return {};
  for (const auto& [path, bytes] : doc["bookmarks"].items()) {
    if (!bytes.is_array()) return {};
    BookmarkBytes out;
    for (const json& b : bytes) {
      if (!b.is_number_unsigned() || b.get<std::uint64_t>() > 255) return {};
      out.push_back(static_cast<std::uint8_t>(b.get<std::uint64_t>()));
    }
    map[path] = std::move(out);
  }
  return map;
}

BookmarkMap load_unlocked(const std::optional<fs::path>& app_data) {
  auto path = readonly_bookmarks_path(app_data);
  if (!path) return {};
  auto text = read_file(*path);
  if (!text.ok()) return {};
  return parse_store(text.value());
}

}  // namespace

std::optional<fs::path> readonly_bookmarks_path(const std::optional<fs::path>& app_data) {
  if (!app_data) return std::nullopt;
  return *app_data / "readonly-bookmarks.json";
}

BookmarkMap load_readonly_bookmarks(const std::optional<fs::path>& app_data) {
  std::lock_guard<std::mutex> lock(store_mutex());
  return load_unlocked(app_data);
}

Result<void, std::string> update_readonly_bookmarks(const std::optional<fs::path>& app_data,
                                                    const std::function<void(BookmarkMap&)>& edit) {
  // The mutex is not recursive: edit runs while it is held and must not call back into the store's
  // load or update.
  std::lock_guard<std::mutex> lock(store_mutex());
  auto path = readonly_bookmarks_path(app_data);
  if (!path) return err(std::string("无法确定应用数据目录"));
  BookmarkMap map = load_unlocked(app_data);
  edit(map);
  std::error_code ec;
  fs::create_directories(path->parent_path(), ec);
  if (ec) return err(os_error_text(ec.value()));
  // Starting from an object writes an emptied map as {}; a default json value would come out as
  // null.
  json bookmarks = json::object();
  for (const auto& [key, bytes] : map) bookmarks[key] = bytes;
  if (auto written = replace_file(*path, json{{"bookmarks", bookmarks}}.dump(2)); !written.ok())
    return err(os_error_text(written.error()));
  return {};
}

}  // namespace vellicor
