/*
 * Keeps two tables of marks, one on videos and one on physical files, through the caller's
 * connection. Both listings find the project by joining up to videos and return flat rows, which
 * the caller groups. Replacing categories takes several statements and opens its own transaction,
 * while setting a trust mark runs one statement per call and needs none.
 */
#include "db/repo/video_mark_repo.h"

#include "text/white_space.h"

namespace vellicor {

DbResult<std::vector<std::pair<std::string, std::int64_t>>> list_video_categories(CaseConnection& conn,
                                                                                  const std::string& project_id) {
  return conn.query<std::pair<std::string, std::int64_t>>(
      "SELECT vc.video_id, vc.tag_id FROM video_categories vc\n"
      "               JOIN videos v ON v.id = vc.video_id\n"
      "              WHERE v.project_id = ?1",
      {project_id}, video_category_from_row);
}

DbStatus replace_video_categories(CaseConnection& conn, const std::string& video_id,
                                  const std::vector<std::int64_t>& tag_ids) {
  // TRY returns early on a failure, and tx then ends uncommitted, which brings the deleted
  // categories back.
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(conn.execute("DELETE FROM video_categories WHERE video_id=?1", {video_id}));
  // OR IGNORE skips a repeated pair, so {4, 4, 7} stores two rows. It does not cover foreign key
  // failures, which still end the loop.
  for (std::int64_t tag_id : tag_ids)
    TRY(conn.execute("INSERT OR IGNORE INTO video_categories (video_id, tag_id) VALUES (?1, ?2)", {video_id, tag_id}));
  return tx.commit();
}

DbResult<std::vector<IdTextPair>> list_video_trust(CaseConnection& conn, const std::string& project_id) {
  return conn.query<IdTextPair>(
      "SELECT t.file_id, t.name, t.value FROM video_file_trust t\n"
      "               JOIN video_files f ON f.id = t.file_id\n"
      "               JOIN videos v ON v.id = f.video_id\n"
      "              WHERE v.project_id = ?1\n"
      "              ORDER BY t.name",
      {project_id}, id_text_pair_from_row);
}

DbStatus set_video_trust(CaseConnection& conn, std::int64_t file_id, const std::string& name,
                         const std::string& value) {
  const std::string trimmed_name(trim_white_space(name));
  // Tested before the value, so a blank name clears the file's marks even when a value is given.
  if (trimmed_name.empty()) {
    TRY(conn.execute("DELETE FROM video_file_trust WHERE file_id=?1", {file_id}));
    return {};
  }
  const std::int64_t now = static_cast<std::int64_t>(now_ms());
  const std::string trimmed_value(trim_white_space(value));
  if (trimmed_value.empty()) {
    TRY(conn.execute("DELETE FROM video_file_trust WHERE file_id=?1 AND name=?2", {file_id, trimmed_name}));
    return {};
  }
  // created_ms is absent from the SET list, so a mark written again keeps its first creation
  // stamp.
  TRY(conn.execute(
      "INSERT INTO video_file_trust (file_id, name, value, created_ms, updated_ms)\n"
      "         VALUES (?1, ?2, ?3, ?4, ?4)\n"
      "         ON CONFLICT(file_id, name) DO UPDATE SET value=excluded.value, updated_ms=excluded.updated_ms",
      {file_id, trimmed_name, trimmed_value, now}));
  return {};
}

}  // namespace vellicor
