/*
 * Writes project rows in two ways: a full save from a complete record, and a patch in which NULL
 * parameters mean no change. The two reads serve the removal of a project and have to run before
 * delete_project_row, because the row and its cascaded video files are gone afterwards.
 */
#include "db/repo/case_admin/project_write_repo.h"

#include "db/records/column_values.h"
#include "db/repo/text_rows.h"

namespace vellicor {
namespace {

// An absent value becomes SQL NULL, which patch_project takes as keep; a JSON null that is present
// becomes the text null and overwrites the column.
std::optional<std::string> json_text(const std::optional<json>& value) {
  if (!value) return std::nullopt;
  return value->dump();
}

}  // namespace

DbStatus upsert_project(CaseConnection& conn, const Project& p, std::int64_t now) {
  // Both stamps are the time of the save; a project saved again keeps its creation stamp.
  ColumnValues values(p);
  values.set("created_ms", now).set("updated_ms", now);
  TRY(conn.execute(values.upsert("INSERT INTO projects", "id", {"id", "created_ms"})));
  return {};
}

DbResult<std::int64_t> patch_project(CaseConnection& conn, const std::string& project_id, const ProjectPatch& patch,
                                     std::int64_t now) {
  // COALESCE takes its first non-NULL argument, so a patch with only a name binds ?3 to ?12 as
  // NULL and leaves those columns alone. An empty text is not NULL and does overwrite. The value
  // list below must follow the parameter numbers.
  return conn.execute(
      "UPDATE projects SET\n"
      "  name = COALESCE(?2, name),\n"
      "  current_video_id = COALESCE(?3, current_video_id),\n"
      "  work_dir = COALESCE(?4, work_dir),\n"
      "  screenshot_dir = COALESCE(?5, screenshot_dir),\n"
      "  out_dir = COALESCE(?6, out_dir),\n"
      "  scale_counter = COALESCE(?7, scale_counter),\n"
      "  video_sort = COALESCE(?8, video_sort),\n"
      "  setting = COALESCE(?9, setting),\n"
      "  annotate = COALESCE(?10, annotate),\n"
      "  dedup = COALESCE(?11, dedup),\n"
      "  remark = COALESCE(?12, remark),\n"
      "  updated_ms = ?13\n"
      "WHERE id = ?1",
      {project_id, patch.name, patch.current_video_id, patch.work_dir, patch.screenshot_dir, patch.out_dir,
       patch.scale_counter, json_text(patch.video_sort), json_text(patch.setting), json_text(patch.annotate),
       json_text(patch.dedup), patch.remark, now});
}

DbResult<std::string> project_work_dir(CaseConnection& conn, const std::string& project_id) {
  return conn.query_row<std::string>("SELECT work_dir FROM projects WHERE id=?1", {project_id},
                                     read_value<std::string>);
}

DbResult<std::vector<std::string>> project_copy_names(CaseConnection& conn, const std::string& project_id) {
  // The comparison with '' also drops NULL names, and a name held by two file rows is returned
  // twice.
  return collect_text_rows(conn,
                           "SELECT vf.in_case_file_name FROM video_files vf JOIN videos v ON v.id = vf.video_id\n"
                           "                         WHERE v.project_id=?1 AND vf.in_case_file_name <> ''",
                           {project_id});
}

DbStatus delete_project_row(CaseConnection& conn, const std::string& project_id) {
  TRY(conn.execute("DELETE FROM projects WHERE id=?1", {project_id}));
  return {};
}

}  // namespace vellicor
