/*
 * Runs the queries behind preview sizes, folder reconcile and thumbnail backfill. A shot row
 * stores only its video file, so the project-wide reads reach the project by joining through
 * video_files and videos. Nothing is cached or shared between the functions; each call is one
 * statement on the caller's connection.
 */
#include "db/repo/shot_media/shot_media_repo.h"

namespace vellicor {

// COALESCE covers a NULL inside an existing row only, so an unknown project still differs from one
// with no folder.
DbResult<std::string> project_screenshot_dir(CaseConnection& conn, const std::string& project_id) {
  return conn.query_row<std::string>("SELECT COALESCE(screenshot_dir,'') FROM projects WHERE id=?1", {project_id},
                                     read_value<std::string>);
}

// The comparison with '' also drops NULL paths, because it is not true for NULL. The select list
// must keep the member order of ShotPreviewRow.
DbResult<std::vector<ShotPreviewRow>> list_shot_preview_rows(CaseConnection& conn, const std::string& project_id) {
  return conn.query<ShotPreviewRow>(
      "SELECT s.id, s.rel_path, COALESCE(s.thumb_rel_path,'') FROM shots s JOIN video_files vf ON vf.id = s.file_id "
      "JOIN videos v ON v.id = vf.video_id WHERE v.project_id = ?1 AND s.rel_path<>'' ORDER BY s.id",
      {project_id}, read_struct<ShotPreviewRow, std::int64_t, std::string, std::string>);
}

DbResult<std::vector<ShotThumbRow>> list_shot_thumb_rows(CaseConnection& conn, const std::string& project_id) {
  return conn.query<ShotThumbRow>(
      "SELECT s.rel_path, s.name, COALESCE(s.thumb_rel_path,'') FROM shots s JOIN video_files vf ON vf.id = s.file_id "
      "JOIN videos v ON v.id = vf.video_id WHERE v.project_id = ?1 AND s.rel_path<>'' AND s.name<>'' ORDER BY s.id",
      {project_id}, read_struct<ShotThumbRow, std::string, std::string, std::string>);
}

// Has no project filter, so a thumbnail shared between projects shows all its owners.
DbResult<std::vector<std::pair<std::string, std::string>>> list_case_thumbnail_owners(CaseConnection& conn) {
  using Owner = std::pair<std::string, std::string>;
  return conn.query<Owner>(
      "SELECT rel_path, thumb_rel_path FROM shots WHERE COALESCE(thumb_rel_path,'')<>'' "
      "ORDER BY id",
      {}, read_struct<Owner, std::string, std::string>);
}

// A literal "%", "_" or "\" in the pattern needs a backslash before it, as in "cam\_1%". Without
// an ORDER BY, the choice among several matches is not fixed.
DbResult<std::optional<std::int64_t>> find_project_file_like(CaseConnection& conn, const std::string& project_id,
                                                             const std::string& pattern) {
  return conn.query_optional<std::int64_t>(
      "SELECT vf.id FROM video_files vf JOIN videos v ON v.id = vf.video_id WHERE v.project_id = ?1 AND "
      "vf.file_name LIKE ?2 ESCAPE '\\' LIMIT 1",
      {project_id, pattern}, read_value<std::int64_t>);
}

// The conflict clause relies on a unique rel_path. On a conflict the existing name and both time
// stamps stay as they are; a new row gets the same stamp for creation and update.
DbStatus upsert_found_shot(CaseConnection& conn, std::int64_t file_id, const std::string& rel_path,
                           const std::string& name, double time_secs, std::int64_t stamp_ms) {
  TRY(conn.execute(
      "INSERT INTO shots (file_id,rel_path,name,time_secs,created_ms,updated_ms) VALUES (?1,?2,?3,?4,?5,?5) "
      "ON CONFLICT(rel_path) DO UPDATE SET file_id=excluded.file_id,time_secs=excluded.time_secs",
      {file_id, rel_path, name, time_secs, stamp_ms}));
  return {};
}

}  // namespace vellicor
