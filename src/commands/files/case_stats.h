// case_stats {case_dir} -> {"videos", "shots", "tags", "exports"}: counts of
// any case directory, open or not. The three database counts come from a
// read-only connection of its own (0 when the database is missing, cannot
// be opened, or a statement fails); exports is count_exported_docs of the
// directory, bounded to kMaxStatsEntries entries. A case_dir holding a NUL
// byte counts nothing. Never fails.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/app_error.h"

namespace vellicor {

json case_stats(const std::string& case_dir, const std::optional<std::filesystem::path>& app_data);

}  // namespace vellicor
