#include "db/repo/shots/shot_repo.h"

#include <algorithm>
#include <unordered_map>

#include "db/records/record_columns.h"
#include "db/repo/repo_error.h"
#include "db/repo/row_readers.h"

namespace vellicor {
namespace {

// A row of "SELECT id, COALESCE(video_id,''), seq_index, COALESCE(duration,0) FROM video_files".
struct FileDuration {
  std::int64_t file_id = 0;
  std::string video_id;
  std::int64_t seq_index = 0;
  double duration = 0;
};

DbResult<FileDuration> file_duration_from_row(const Row& row) {
  return read_struct<FileDuration, std::int64_t, std::string, std::int64_t, double>(row);
}

std::string not_found_text(const std::string& rel_path, const std::string& error) {
  return "截图点位 " + rel_path + " 不存在: " + error;
}

// The select list of a whole shot for a statement that joins the shot's file
// as `vf` and its video as `v`: videoName and videoId are read from those
// joined rows (the same rows the derived columns of shot_select_list look
// up), and logicalTime is left at 0 for the caller to compute. This spares
// every row the correlated lookups of the derived columns.
const std::string& joined_shot_select_list() {
  static const std::string columns = [] {
    std::string out;
    for (const FieldSpec<Shot>& spec : RecordSchema<Shot>::fields()) {
      if (spec.column.empty()) continue;
      if (!out.empty()) out += ',';
      if (spec.key == "videoName") out += "COALESCE(NULLIF(v.name,''), vf.file_name)";
      else if (spec.key == "videoId") out += "COALESCE(vf.video_id,'')";
      else if (spec.key == "logicalTime") out += "0.0";
      else out += "s." + std::string(spec.column);
    }
    return out;
  }();
  return columns;
}

}  // namespace

const std::string& shot_select_list() {
  static const std::string columns = select_list<Shot>("s.");
  return columns;
}

// CROSS JOIN keeps the shots as the outer loop: they are read along the
// index of rel_path, which is the order of the list, and each looks up its
// file and video by key, so the rows come out in order without a sorting
// step. Every shot of the case is visited once (those of other projects fail
// the project test). Reading the shots file by file instead visits the shot
// table once per file and then sorts them all, which grows faster than the
// list.
const std::string& project_shots_sql() {
  static const std::string sql = "SELECT " + joined_shot_select_list() +
                                 " FROM shots s\n"
                                 "         CROSS JOIN video_files vf ON vf.id = s.file_id\n"
                                 "         CROSS JOIN videos v ON v.id = vf.video_id\n"
                                 "         WHERE v.project_id = ?1 ORDER BY s.rel_path";
  return sql;
}

DbResult<std::vector<Shot>> list_project_shots(CaseConnection& conn, const std::string& project_id) {
  std::vector<Shot> shots = TRY(conn.query<Shot>(project_shots_sql(), {project_id}, record_from_row<Shot>));
  const std::vector<FileDuration> files =
      TRY(conn.query<FileDuration>("SELECT id, COALESCE(video_id,''), seq_index, COALESCE(duration,0) FROM video_files",
                                   {}, file_duration_from_row));
  std::unordered_map<std::int64_t, const FileDuration*> by_file;
  std::unordered_map<std::string, std::vector<std::pair<std::int64_t, double>>> by_video;
  for (const FileDuration& f : files) {
    by_file[f.file_id] = &f;
    by_video[f.video_id].emplace_back(f.seq_index, f.duration);
  }
  for (auto& [video, list] : by_video)
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (Shot& shot : shots) {
    auto file = by_file.find(shot.file_id);
    if (file == by_file.end()) continue;
    const FileDuration& f = *file->second;
    double offset = 0;
    for (const auto& [seq, duration] : by_video[f.video_id])
      if (seq < f.seq_index) offset += duration;
    shot.video_id = f.video_id;
    shot.logical_time = offset + shot.time_secs.value_or(0);
  }
  return shots;
}

DbResult<std::vector<Shot>> list_video_shots(CaseConnection& conn, const std::string& video_id) {
  return conn.query<Shot>("SELECT " + shot_select_list() +
                              " FROM shots s\n"
                              "         JOIN video_files vf ON vf.id = s.file_id\n"
                              "         WHERE vf.video_id = ?1\n"
                              "         ORDER BY vf.seq_index, s.time_secs",
                          {video_id}, record_from_row<Shot>);
}

DbResult<Shot> get_shot_by_rel_path(CaseConnection& conn, const std::string& rel_path) {
  Statement stmt = TRY(conn.prepare("SELECT " + shot_select_list() + " FROM shots s WHERE s.rel_path=?1"));
  auto read = [&]() -> DbResult<Shot> {
    TRY(stmt.bind({rel_path}));
    if (!TRY(stmt.step())) return err(std::string(kNoRowsText));
    return record_from_row<Shot>(stmt.row());
  };
  auto shot = read();
  if (!shot.ok()) return err(not_found_text(rel_path, shot.error()));
  return std::move(shot).value();
}

DbResult<Shot> set_shot_thumb(CaseConnection& conn, const std::string& rel_path,
                              const std::optional<std::string>& thumb_rel_path) {
  TRY(conn.execute("UPDATE shots SET thumb_rel_path=?2,updated_ms=?3 WHERE rel_path=?1",
                   {rel_path, thumb_rel_path, static_cast<std::int64_t>(now_ms())}));
  return get_shot_by_rel_path(conn, rel_path);
}

DbStatus ensure_shot_exists(CaseConnection& conn, std::int64_t shot_id) {
  if (TRY(conn.query_row<std::int64_t>("SELECT COUNT(*) FROM shots WHERE id = ?1", {shot_id}, id_from_row)) == 0)
    return err(repo_err("SHOT.NOT_FOUND", "截图不存在：" + std::to_string(shot_id)));
  return {};
}

}  // namespace vellicor
