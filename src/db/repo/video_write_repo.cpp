/*
 * Stores, deletes and orders the videos of a project. Saving is built around one positions vector:
 * listed_file_positions computes it, list_dropped_file_shots uses it to find the shots about to
 * vanish, and save_video writes and prunes by it. The dropped shots must be listed before the
 * save, since their rows are gone afterwards. Functions that need several writes open their own
 * transaction, and an early return through TRY leaves it uncommitted.
 */
#include "db/repo/video_write_repo.h"

#include <map>
#include <set>

#include "db/records/column_values.h"
#include "db/records/record_columns.h"
#include "db/repo/shots/shot_repo.h"
#include "db/repo/text_rows.h"

namespace vellicor {
namespace {

// "?,?,?" for n parameters after ?1.
std::string placeholders(std::size_t n) {
  // In SQLite a bare ? takes the number after the highest used so far, so behind ?1 these become
  // ?2, ?3 and so on, the order in which id_and_positions binds them.
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "?" : ",?";
  return out;
}

SqlParams id_and_positions(const std::string& video_id, const std::vector<std::int64_t>& positions) {
  SqlParams params = {video_id};
  for (std::int64_t position : positions) params.emplace_back(position);
  return params;
}

// The sort_seq a saved video takes.
std::int64_t chosen_sort_seq(CaseConnection& conn, const std::string& project_id, const Video& video) {
  // A lookup that fails is treated like a new id and goes on to the next free place.
  auto exists =
      conn.query_optional<std::int64_t>("SELECT 1 FROM videos WHERE id=?1", {video.id}, read_value<std::int64_t>);
  if (exists.ok() && exists.value()) return video.sort_seq;
  // With a highest place of 4 this gives 5. In an empty project MAX is NULL, NULL+1 stays NULL,
  // and COALESCE turns it into 0.
  auto next = conn.query_row<std::int64_t>("SELECT COALESCE(MAX(sort_seq)+1, 0) FROM videos WHERE project_id=?1",
                                           {project_id}, read_value<std::int64_t>);
  return next.ok() ? next.value() : 0;
}

std::int64_t stamp_or(std::int64_t value, std::int64_t fallback) { return value > 0 ? value : fallback; }

// A video of the project at its place; a video saved again keeps its
// project and kind.
BoundSql upsert_video_sql(const Video& video, const std::string& project_id, std::int64_t sort_seq,
                          std::int64_t saved_ms) {
  // The record supplies the column values, and the set calls replace those that need a default or
  // come from the caller. The last list of upsert names the columns an existing row keeps.
  ColumnValues values(video);
  values.set("project_id", project_id)
      .set("kind", video.kind.empty() ? std::string("video") : video.kind)
      .set("sort_seq", sort_seq)
      .set("added_ms", stamp_or(video.added_ms, saved_ms));
  return values.upsert("INSERT INTO videos", "id", {"id", "project_id", "kind"});
}

// The video's file at a position; a file saved again keeps its creation stamp.
BoundSql upsert_video_file_sql(const VideoFile& file, const std::string& video_id, std::int64_t position,
                               std::int64_t saved_ms) {
  ColumnValues values(file);
  // The id is left out because the row is found by video and position. An existing row thus keeps
  // its id, and the shots that refer to it stay attached.
  values.without({"id"})
      .set("video_id", video_id)
      .set("seq_index", position)
      .set("created_ms", stamp_or(file.created_ms, saved_ms));
  return values.upsert("INSERT INTO video_files", "video_id, seq_index", {"video_id", "seq_index", "created_ms"});
}

}  // namespace

std::vector<std::int64_t> listed_file_positions(const Video& video) {
  std::vector<std::int64_t> out;
  for (std::size_t i = 0; i < video.files.size(); ++i) {
    const std::int64_t seq = video.files[i].seq_index;
    // A seq_index of 0 counts as not given: files with 0, 0, 5 are stored at 0, 1, 5.
    out.push_back(seq != 0 ? seq : static_cast<std::int64_t>(i));
  }
  return out;
}

DbResult<std::vector<Shot>> list_dropped_file_shots(CaseConnection& conn, const std::string& video_id,
                                                    const std::vector<std::int64_t>& positions) {
  return conn.query<Shot>("SELECT " + shot_select_list() +
                              " FROM shots s JOIN video_files vf ON vf.id=s.file_id\n"
                              "         WHERE vf.video_id=?1 AND vf.seq_index NOT IN (" +
                              placeholders(positions.size()) + ")",
                          id_and_positions(video_id, positions), record_from_row<Shot>);
}

DbStatus save_video(CaseConnection& conn, const std::string& project_id, const Video& video,
                    const std::vector<std::int64_t>& positions, std::int64_t saved_ms) {
  Transaction tx = TRY(Transaction::begin(conn));
  const std::int64_t sort_seq = chosen_sort_seq(conn, project_id, video);
  // The video row goes first because the file rows refer to it.
  TRY(conn.execute(upsert_video_sql(video, project_id, sort_seq, saved_ms)));
  // positions is read by file index, so it needs at least as many entries as video.files.
  for (std::size_t i = 0; i < video.files.size(); ++i)
    TRY(conn.execute(upsert_video_file_sql(video.files[i], video.id, positions[i], saved_ms)));
  // With no positions the delete is skipped, so saving a video with an empty file list keeps its
  // stored files.
  if (!positions.empty())
    TRY(conn.execute(
        "DELETE FROM video_files WHERE video_id=?1 AND seq_index NOT IN (" + placeholders(positions.size()) + ")",
        id_and_positions(video.id, positions)));
  return tx.commit();
}

DbResult<std::vector<std::string>> list_in_case_copy_names(CaseConnection& conn, const std::string& video_id) {
  // The comparison also drops NULL names, since NULL <> '' is not true in SQL.
  return collect_text_rows(
      conn, "SELECT in_case_file_name FROM video_files WHERE video_id=?1 AND in_case_file_name <> ''", {video_id});
}

DbStatus delete_video(CaseConnection& conn, const std::string& video_id) {
  // The file rows go too, so a caller that wants the in-case copy names must read them before this
  // call.
  TRY(conn.execute("DELETE FROM videos WHERE id=?1", {video_id}));
  return {};
}

DbStatus reorder_videos(CaseConnection& conn, const std::string& project_id,
                        const std::vector<std::string>& video_ids) {
  using Place = std::pair<std::string, std::int64_t>;
  Transaction tx = TRY(Transaction::begin(conn));
  const std::vector<Place> current =
      TRY(conn.query<Place>("SELECT id, sort_seq FROM videos WHERE project_id=?1 ORDER BY sort_seq, id", {project_id},
                            read_struct<Place, std::string, std::int64_t>));
  std::map<std::string, std::int64_t> target;
  // -1 marks a video as not listed. With a, b, c, d stored in that order and the list {c, x, a}, c
  // gets 0, a gets 2, x is skipped, and b and d then get 3 and 4.
  for (const Place& place : current) target.emplace(place.first, -1);
  for (std::size_t i = 0; i < video_ids.size(); ++i)
    if (auto it = target.find(video_ids[i]); it != target.end()) it->second = static_cast<std::int64_t>(i);
  // Starting at the list's length keeps the left-out videos clear of every listed index.
  std::int64_t next = static_cast<std::int64_t>(video_ids.size());
  for (const Place& place : current)
    if (target[place.first] < 0) target[place.first] = next++;

  // UNIQUE(project_id, sort_seq) is checked row by row, so every video first
  // moves to a negative place that no video holds now; the final places are
  // all 0 or more.
  std::set<std::int64_t> held;
  for (const Place& place : current) held.insert(place.second);
  std::int64_t parking = 0;
  for (const Place& place : current) {
    // With places -2, 0 and 1 held, the three videos park at -1, -3 and -4. The counter only
    // falls, so no parking place is used twice.
    do --parking;
    while (held.count(parking) > 0);
    TRY(conn.execute("UPDATE videos SET sort_seq=?2 WHERE id=?1", {place.first, parking}));
  }
  // The project's videos all sit at negative places now, so the final ones can be written in any
  // order without a clash.
  for (const Place& place : current)
    TRY(conn.execute("UPDATE videos SET sort_seq=?2 WHERE id=?1", {place.first, target[place.first]}));
  return tx.commit();
}

DbResult<bool> set_video_attribute(CaseConnection& conn, const std::string& video_id, VideoAttribute attribute,
                                   const SqlParam& value) {
  // Any attribute other than Name and Position falls through to done, so a new enumerator needs
  // its own branch here.
  const char* sql = attribute == VideoAttribute::Name       ? "UPDATE videos SET name=?2 WHERE id=?1"
                    : attribute == VideoAttribute::Position ? "UPDATE videos SET position=?2 WHERE id=?1"
                                                            : "UPDATE videos SET done=?2 WHERE id=?1";
  // Writing the value a row already has still answers true; false means the id matched no row.
  return TRY(conn.execute(sql, {video_id, value})) > 0;
}

}  // namespace vellicor
