/*
 * Brings a case database up to the current schema, one numbered step at a time. migrate reads the
 * stored version and hands each missing step to run_step, which commits the step's SQL together
 * with its new version number. Just before the last step, run_code_steps drops legacy columns and
 * rewrites stored shot paths through case_path_prefix and normalize_shot_path. The code steps
 * therefore see the tables as the last but one step left them.
 */
#include "db/migrations.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace vellicor {

namespace {

int read_user_version(CaseConnection& conn) {
  auto version = conn.query_row<std::int64_t>("PRAGMA user_version", {}, read_value<std::int64_t>);
  return version.ok() ? static_cast<int>(version.value()) : 0;
}

DbStatus run_step(CaseConnection& conn, int version) {
  // Script and version number share this transaction, so a step's changes are never kept without
  // its number. The early returns below leave it uncommitted.
  auto tx = Transaction::begin(conn);
  if (!tx.ok()) return err("开启迁移事务失败: " + tx.error());
  if (auto r = conn.exec(migration_script(version)); !r.ok())
    return err("迁移到 v" + std::to_string(version) + " 失败: " + r.error());
  if (auto r = conn.exec("PRAGMA user_version = " + std::to_string(version)); !r.ok())
    return err("写 user_version=" + std::to_string(version) + " 失败: " + r.error());
  if (auto r = tx->commit(); !r.ok()) return err("提交迁移失败: " + r.error());
  return {};
}

// Drops those of the columns that the table still has, in the order given.
DbStatus drop_columns(CaseConnection& conn, const std::string& table, std::initializer_list<const char*> columns) {
  std::vector<std::string> present =
      TRY(conn.query<std::string>("SELECT name FROM pragma_table_info(?1)", {table}, read_value<std::string>));
  for (const char* column : columns) {
    // SQLite has no DROP COLUMN IF EXISTS. The check lets a retry pass over columns that an
    // earlier, interrupted run already dropped.
    if (std::find(present.begin(), present.end(), column) == present.end()) continue;
    if (auto r = conn.exec("ALTER TABLE " + table + " DROP COLUMN " + column); !r.ok())
      return err(std::string("删列 ") + column + " 失败: " + r.error());
  }
  return {};
}

DbStatus normalize_stored_shot_paths(CaseConnection& conn, const std::string& case_dir) {
  using ShotPaths = std::tuple<std::int64_t, std::string, std::string>;
  std::vector<ShotPaths> rows = TRY(conn.query<ShotPaths>("SELECT id, rel_path, COALESCE(thumb_rel_path,'') FROM shots",
                                                          {}, read_values<std::int64_t, std::string, std::string>));
  std::string prefix = case_path_prefix(case_dir);
  for (const auto& [id, rel_path, thumb] : rows) {
    std::string new_rel = normalize_shot_path(rel_path, prefix);
    std::string new_thumb = normalize_shot_path(thumb, prefix);
    if (new_rel == rel_path && new_thumb == thumb) continue;
    // OR REPLACE matters when two spellings of one path become equal: if that breaks a uniqueness
    // constraint, the other row is deleted. An id deleted this way may still come up in rows,
    // where its UPDATE matches nothing.
    TRY(conn.execute("UPDATE OR REPLACE shots SET rel_path=?2, thumb_rel_path=?3 WHERE id=?1",
                     {id, new_rel, new_thumb}));
  }
  return {};
}

DbStatus run_code_steps(CaseConnection& conn, const std::string& case_dir) {
  TRY(drop_columns(conn, "shots", {"actual_time", "width", "height", "size_bytes"}));
  TRY(drop_columns(conn, "projects", {"assemble", "compress"}));
  return normalize_stored_shot_paths(conn, case_dir);
}

}  // namespace

DbStatus migrate(CaseConnection& conn, const std::string& case_dir) {
  int version = read_user_version(conn);
  if (version >= kSchemaVersion) return {};
  for (int v = version + 1; v <= kSchemaVersion; ++v) {
    // From version 27, step 28 runs first, then the code steps, then step 29. Raising
    // kSchemaVersion makes them run again on databases already at 29.
    if (v == kSchemaVersion) TRY(run_code_steps(conn, case_dir));
    TRY(run_step(conn, v));
  }
  return {};
}

std::string case_path_prefix(std::string_view case_dir) {
  std::string prefix(case_dir);
  for (char& c : prefix)
    if (c == '\\') c = '/';
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  return prefix;
}

std::string normalize_shot_path(std::string_view path, std::string_view case_prefix) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  // Must come before the prefix comparison: with the prefix "D:/cases/A",
  // "\\?\D:\cases\A\shots\1.png" becomes "D:/cases/A/shots/1.png" here and "shots/1.png" below.
  if (out.rfind("//?/", 0) == 0) out.erase(0, 4);
  // The added "/" keeps "D:/cases/A2/1.png" from counting as below "D:/cases/A".
  std::string under = std::string(case_prefix) + "/";
  if (out.rfind(under, 0) == 0) out.erase(0, under.size());
  return out;
}

}  // namespace vellicor
