// "readonly-bookmarks.json" in the application-data directory:
// {"bookmarks": {path: [byte, ...]}}, written pretty-printed (two blanks of
// indent, one member or byte per line, no final line end) and replaced whole
// through a part file renamed over it (replace_file). Every change
// loads, edits and saves the whole file under one process-wide lock, so
// concurrent grants and forgets never lose each other's entries.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/result.h"
#include "scoped_readonly/bookmark.h"

namespace vellicor {

using BookmarkMap = std::map<std::string, BookmarkBytes>;

std::optional<std::filesystem::path> readonly_bookmarks_path(const std::optional<std::filesystem::path>& app_data);

// The stored map; empty when the file is unknown, unreadable or not a valid
// store (a missing "bookmarks" key, a byte above 255, ...).
BookmarkMap load_readonly_bookmarks(const std::optional<std::filesystem::path>& app_data);

// Loads the map, lets edit change it, and saves it whole, all under the
// store's lock. The failure is a message text: "无法确定应用数据目录" when the
// directory is unknown, else the system error text.
Result<void, std::string> update_readonly_bookmarks(const std::optional<std::filesystem::path>& app_data,
                                                    const std::function<void(BookmarkMap&)>& edit);

}  // namespace vellicor
