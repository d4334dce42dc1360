/*
 * Reads shots together with values derived from their video, and updates their thumbnail path. One
 * column list, built in two spellings, feeds every full shot query, and a single reader takes the
 * columns by position. The logical time of a shot is its place in the whole video: the durations
 * of the files before its own plus its time within that file. SQL computes it for each query, and
 * the project list then works it out again in memory from one read of all files.
 */
#include "db/repo/shot_repo.h"

#include <algorithm>
#include <unordered_map>

#include "db/repo/repo_error.h"
#include "db/repo/row_readers.h"

namespace vellicor {
namespace {

// Entries 1 to 16 with `stored` before each name, then the derived entries
// with `table` before the shot's own columns.
std::string shot_columns(const std::string& stored, const std::string& table) {
  // These sixteen names fill positions 0 to 15 and the three derived columns 16 to 18. Changing
  // the order here without shot_from_row would put values into the wrong fields.
  static const char* own[] = {"id",         "file_id",  "rel_path",  "thumb_rel_path", "voice_rel_path", "voice_ms",
                              "time_secs",  "name",     "layout",    "wm_fixed",       "wm_applied",     "created_ms",
                              "updated_ms", "featured", "focus_purpose", "focus_note"};
  std::string out;
  for (const char* column : own) out += stored + column + ",";
  // An empty or NULL video name falls back to the file name. The prefix on file_id ties the
  // subquery to the outer shot row.
  out += "(SELECT COALESCE(NULLIF(v2.name,''), vf2.file_name) FROM video_files vf2 JOIN videos v2 ON "
         "v2.id=vf2.video_id WHERE vf2.id=" + table + "file_id) AS video_name,";
  // The outer COALESCE is needed because SUM over no rows is NULL, which is the case for the first
  // file of a video. A file with NULL duration adds 0.
  out += "COALESCE(" + table + "time_secs,0) + COALESCE((SELECT SUM(COALESCE(f3.duration,0)) FROM video_files f3 "
         "WHERE f3.video_id = (SELECT video_id FROM video_files WHERE id=" + table + "file_id) AND f3.seq_index < "
         "(SELECT seq_index FROM video_files WHERE id=" + table + "file_id)),0) AS logical_time,";
  out += "COALESCE((SELECT video_id FROM video_files WHERE id=" + table + "file_id),'') AS video_id";
  return out;
}

// The caller wraps its bind, step and read errors alike, so the text after the colon tells a
// missing row from another failure.
std::string not_found_text(const std::string& rel_path, const std::string& error) {
  return "截图点位 " + rel_path + " 不存在: " + error;
}

}  // namespace

// Usable only where the query names the table "shots s". The text is built on the first call and
// shared afterwards.
const std::string& shot_columns_alias() {
  static const std::string columns = shot_columns("s.", "s.");
  return columns;
}

// For queries on shots without an alias, since the derived columns refer to the table by its full
// name.
const std::string& shot_columns_table() {
  static const std::string columns = shot_columns("", "shots.");
  return columns;
}

// The optional readers mark the columns that may be NULL; the first column that fails ends the
// read, and no partial shot is returned.
DbResult<Shot> shot_from_row(const Row& row) {
  Shot s;
  s.id = TRY(row.integer(0));
  s.file_id = TRY(row.integer(1));
  s.rel_path = TRY(row.text(2));
  s.thumb_rel_path = TRY(row.optional_text(3));
  s.voice_rel_path = TRY(row.optional_text(4));
  s.voice_ms = TRY(row.optional_integer(5));
  s.time_secs = TRY(row.optional_real(6));
  s.name = TRY(row.text(7));
  s.layout = TRY(row.optional_json(8));
  s.wm_fixed = TRY(row.optional_json(9));
  s.wm_applied = TRY(row.optional_json(10));
  s.created_ms = TRY(row.integer(11));
  s.updated_ms = TRY(row.integer(12));
  s.featured = TRY(row.integer(13));
  s.focus_purpose = TRY(row.text(14));
  s.focus_note = TRY(row.text(15));
  s.video_name = TRY(row.text(16));
  s.logical_time = TRY(row.real(17));
  s.video_id = TRY(row.text(18));
  return s;
}

DbResult<FileDuration> file_duration_from_row(const Row& row) {
  FileDuration f;
  f.file_id = TRY(row.integer(0));
  f.video_id = TRY(row.text(1));
  f.seq_index = TRY(row.integer(2));
  f.duration = TRY(row.real(3));
  return f;
}

DbResult<std::vector<Shot>> list_project_shots(CaseConnection& conn, const std::string& project_id) {
  std::vector<Shot> shots = TRY(conn.query<Shot>("SELECT " + shot_columns_alias() +
                                                     " FROM shots s\n"
                                                     "         JOIN video_files vf ON vf.id = s.file_id\n"
                                                     "         JOIN videos v ON v.id = vf.video_id\n"
                                                     "         WHERE v.project_id = ?1 ORDER BY s.rel_path",
                                                 {project_id}, shot_from_row));
  // Reads the files of the whole case, not just those of the project; the maps below pick out the
  // needed ones.
  const std::vector<FileDuration> files = TRY(conn.query<FileDuration>(
      "SELECT id, COALESCE(video_id,''), seq_index, COALESCE(duration,0) FROM video_files", {},
      file_duration_from_row));
  // Holds pointers into the vector above, which must therefore stay unchanged while the map is in
  // use.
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
    // A shot whose file is not in the list keeps the values SQL computed.
    if (file == by_file.end()) continue;
    const FileDuration& f = *file->second;
    double offset = 0;
    // Only strictly smaller positions count. With files of 600 and 300 seconds at positions 0 and
    // 1, a shot 12 seconds into the file at position 2 gets 900 + 12 = 912.
    for (const auto& [seq, duration] : by_video[f.video_id])
      if (seq < f.seq_index) offset += duration;
    shot.video_id = f.video_id;
    shot.logical_time = offset + shot.time_secs.value_or(0);
  }
  return shots;
}

// Plays back in video order: file position first, then time within the file. SQLite sorts a NULL
// time before the others.
DbResult<std::vector<Shot>> list_video_shots(CaseConnection& conn, const std::string& video_id) {
  return conn.query<Shot>("SELECT " + shot_columns_alias() +
                              " FROM shots s\n"
                              "         JOIN video_files vf ON vf.id = s.file_id\n"
                              "         WHERE vf.video_id = ?1\n"
                              "         ORDER BY vf.seq_index, s.time_secs",
                          {video_id}, shot_from_row);
}

DbResult<Shot> get_shot_by_rel_path(CaseConnection& conn, const std::string& rel_path) {
  Statement stmt = TRY(conn.prepare("SELECT " + shot_columns_table() + " FROM shots WHERE rel_path=?1"));
  // The lambda gathers the failures of bind, step and read so that one place can add the path to
  // them. A failed prepare above returns its text unwrapped.
  auto read = [&]() -> DbResult<Shot> {
    TRY(stmt.bind({rel_path}));
    if (!TRY(stmt.step())) return err(std::string(kNoRowsText));
    return shot_from_row(stmt.row());
  };
  auto shot = read();
  if (!shot.ok()) return err(not_found_text(rel_path, shot.error()));
  return std::move(shot).value();
}

DbResult<Shot> set_shot_thumb(CaseConnection& conn, const std::string& rel_path,
                              const std::optional<std::string>& thumb_rel_path) {
  // An update that matches no row is not an SQL error; an unknown path comes to light in the read
  // that follows.
  TRY(conn.execute("UPDATE shots SET thumb_rel_path=?2,updated_ms=?3 WHERE rel_path=?1",
                   {rel_path, thumb_rel_path, static_cast<std::int64_t>(now_ms())}));
  return get_shot_by_rel_path(conn, rel_path);
}

DbStatus ensure_shot_exists(CaseConnection& conn, std::int64_t shot_id) {
  // COUNT gives one row even for an unknown id, so absence shows as 0 and a query failure stays a
  // separate case.
  if (TRY(conn.query_row<std::int64_t>("SELECT COUNT(*) FROM shots WHERE id = ?1", {shot_id}, id_from_row)) == 0)
    return err(repo_err("SHOT.NOT_FOUND", "截图不存在：" + std::to_string(shot_id)));
  return {};
}

}  // namespace vellicor
