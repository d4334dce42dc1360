// Read-only bookmark commands. Failures are plain message texts, not
// AppError objects.
//
//   grant_readonly_bookmark {path} -> null: the path trimmed of White_Space
//     ("路径为空" when nothing is left, "file name contained an unexpected
//     NUL byte" when it holds a NUL byte) gets a bookmark, which is resolved at
//     once (its failure text; nothing stored) and stored under the trimmed
//     path, replacing an older one (the store's failure text; access stays
//     granted); the path joins readonly_open_paths.
//   restore_readonly_bookmarks {} -> the stored paths whose bookmarks
//     resolve, in store order; the others are skipped and stay stored; the
//     file is not written. Never fails.
//   forget_readonly_bookmark {path} -> null: removes the entry whose key is
//     exactly path (a missing one is fine) and rewrites the file (the
//     store's failure text); the path leaves readonly_open_paths.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "app/result.h"

namespace vellicor {

// The paths whose access was started in this run.
std::set<std::string> readonly_open_paths();

Result<void, std::string> grant_readonly_bookmark(const std::optional<std::filesystem::path>& app_data,
                                                  const std::string& path);
std::vector<std::string> restore_readonly_bookmarks(const std::optional<std::filesystem::path>& app_data);
Result<void, std::string> forget_readonly_bookmark(const std::optional<std::filesystem::path>& app_data,
                                                   const std::string& path);

void register_scoped_readonly_commands(CommandRegistry& registry);

}  // namespace vellicor
