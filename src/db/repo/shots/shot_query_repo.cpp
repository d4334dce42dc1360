/*
 * Answers questions about stored shots without changing them: how many a project has, which of
 * them match a text, and what one shot was taken from. The queries join shot to file to video, so
 * a shot lacking either row is not counted, found or described. Source facts pass from row to
 * struct and from there to JSON, where missing numbers become null.
 */
#include "db/repo/shots/shot_query_repo.h"

#include <cmath>

#include "db/records/record_columns.h"
#include "db/repo/row_readers.h"
#include "db/repo/shots/shot_repo.h"
#include "text/white_space.h"

namespace vellicor {
namespace {

json finite_or_null(const std::optional<double>& v) {
  // JSON has no NaN or infinity, so they are turned into null together with absent values.
  if (!v || !std::isfinite(*v)) return nullptr;
  return *v;
}

// "s.id, v.name, file name, s.time_secs, vf.hash, vf.duration, vf.width, vf.height".
DbResult<ShotSourceInfo> source_info_from_row(const Row& row) {
  return read_struct<ShotSourceInfo, std::int64_t, std::string, std::string, std::optional<double>, std::string,
                     std::optional<double>, std::optional<std::int64_t>, std::optional<std::int64_t>>(row);
}

}  // namespace

DbResult<std::int64_t> count_project_shots(CaseConnection& conn, const std::string& project_id) {
  auto count = conn.query_row<std::int64_t>(
      "SELECT COUNT(*) FROM shots s JOIN video_files vf ON vf.id = s.file_id JOIN videos v ON v.id = vf.video_id "
      "WHERE v.project_id = ?1",
      {project_id}, id_from_row);
  if (!count.ok()) return err("查询截图数失败: " + count.error());
  return count.value();
}

std::string like_contains_pattern(std::string_view text) {
  std::string out = "%";
  for (char c : text) {
    // "50%_a" becomes "%50\%\_a%". Working byte by byte is fine for UTF-8, whose multi-byte
    // characters contain no ASCII bytes.
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  out += '%';
  return out;
}

DbResult<std::vector<Shot>> search_project_shots(CaseConnection& conn, const std::string& project_id,
                                                 const std::string& query) {
  const std::string_view trimmed = trim_white_space(query);
  // This branch follows the order of list_project_shots, by rel_path, and not the updated_ms order
  // used below.
  if (trimmed.empty()) return list_project_shots(conn, project_id);
  // EXISTS keeps a shot with several matching notes to one row, which a join would repeat. The
  // ESCAPE character must stay the one that like_contains_pattern writes.
  return conn.query<Shot>(
      "SELECT " + shot_select_list() +
          " FROM shots s JOIN video_files vf ON vf.id = s.file_id JOIN videos v ON v.id = vf.video_id "
          "WHERE v.project_id=?1 AND (s.name LIKE ?2 ESCAPE '\\' OR EXISTS (SELECT 1 FROM shot_notes n "
          "WHERE n.shot_id = s.id AND n.body LIKE ?2 ESCAPE '\\')) ORDER BY s.updated_ms DESC",
      {project_id, like_contains_pattern(trimmed)}, record_from_row<Shot>);
}

DbResult<std::optional<ShotSourceInfo>> get_shot_source_info(CaseConnection& conn, std::int64_t shot_id) {
  return conn.query_optional<ShotSourceInfo>(
      "SELECT s.id, v.name, COALESCE(NULLIF(vf.in_case_file_name,''), vf.origin_filepath), s.time_secs, vf.hash, "
      "vf.duration, vf.width, vf.height FROM shots s JOIN video_files vf ON vf.id = s.file_id "
      "JOIN videos v ON v.id = vf.video_id WHERE s.id = ?1",
      {shot_id}, source_info_from_row);
}

json shot_source_info_json(const ShotSourceInfo& info) {
  json out = json::object();
  out["shotId"] = info.shot_id;
  out["videoName"] = info.video_name;
  out["fileName"] = info.file_name;
  out["timeSecs"] = finite_or_null(info.time_secs);
  out["hash"] = info.hash;
  out["duration"] = finite_or_null(info.duration);
  // Both branches are wrapped in json because the conditional operator needs a common type.
  out["width"] = info.width ? json(*info.width) : json(nullptr);
  out["height"] = info.height ? json(*info.height) : json(nullptr);
  return out;
}

}  // namespace vellicor
