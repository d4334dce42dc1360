// Where a case directory keeps its database.
#pragma once

#include <filesystem>

namespace vellicor {

inline constexpr const char* kCaseDbFolder = "_database";
inline constexpr const char* kCaseDbName = "case.db";
inline constexpr const char* kLegacyCaseDbName = "案件.db";

// CASE/_database/case.db; when that does not exist and the legacy
// CASE/_database/案件.db does, the legacy file (used under its own name).
// With neither present the case.db path. Never fails; an entry that cannot
// be examined counts as missing.
std::filesystem::path case_db_path(const std::filesystem::path& case_dir);

}  // namespace vellicor
