// The case schema's versions. A database carries its version in
// PRAGMA user_version; migrate brings any older one, a new empty database
// included, to kSchemaVersion through the numbered SQL steps (step v always
// does the same thing; a change is a new step at the end) and the code steps
// that SQL cannot express.
#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"

namespace vellicor {

inline constexpr int kSchemaVersion = 29;

// The SQL batch of step v, 1 <= v <= kSchemaVersion.
std::string_view migration_script(int version);

// Reads the version (an unreadable version counts as 0). At kSchemaVersion
// or above nothing at all runs. Otherwise each missing step v runs in a
// transaction of its own: "BEGIN DEFERRED", the step's SQL, user_version=v,
// "COMMIT". A failing step is rolled back, earlier steps stay committed, and
// the text is answered at once:
//   "开启迁移事务失败: E", "迁移到 vN 失败: E", "写 user_version=N 失败: E",
//   "提交迁移失败: E"   (E: SQLite's message).
// The code steps run, outside any transaction, just before the last step
// commits: the legacy columns actual_time, width, height, size_bytes of
// shots and assemble, compress of projects are dropped where present
// ("删列 C 失败: E"; a failed column listing answers E alone), then the
// stored shot paths are normalised against case_dir (a failed statement
// answers E alone). Because the version reaches kSchemaVersion only after
// they all succeeded, a failed code step is retried by the next open; each is
// idempotent.
DbStatus migrate(CaseConnection& conn, const std::string& case_dir);

// The case directory as a path prefix: backslashes become "/", trailing
// "/" are removed.
std::string case_path_prefix(std::string_view case_dir);

// A stored shot path in its current form: "" stays ""; backslashes become
// "/"; a leading long-path prefix "//?/" is removed; a path below the case
// prefix ("PREFIX/...") becomes relative to it. Any other path only has its
// separators normalised.
std::string normalize_shot_path(std::string_view path, std::string_view case_prefix);

}  // namespace vellicor
