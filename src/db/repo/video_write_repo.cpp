#include "db/repo/video_write_repo.h"

#include <map>
#include <set>

#include "db/records/record_columns.h"
#include "db/repo/shots/shot_repo.h"
#include "db/repo/text_rows.h"

namespace vellicor {
namespace {

// "?,?,?" for n parameters after ?1.
std::string placeholders(std::size_t n) {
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
  auto exists = conn.query_optional<std::int64_t>("SELECT 1 FROM videos WHERE id=?1", {video.id},
                                                  read_value<std::int64_t>);
  if (exists.ok() && exists.value()) return video.sort_seq;
  auto next = conn.query_row<std::int64_t>("SELECT COALESCE(MAX(sort_seq)+1, 0) FROM videos WHERE project_id=?1",
                                           {project_id}, read_value<std::int64_t>);
  return next.ok() ? next.value() : 0;
}

const char* const kUpsertVideo =
    "INSERT INTO videos (id,project_id,kind,sort_seq,name,meaning,aspect_ratio,resolution,position,done,added_ms) "
    "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)\n"
    "         ON CONFLICT(id) DO UPDATE SET sort_seq=excluded.sort_seq,name=excluded.name,meaning=excluded.meaning,"
    "aspect_ratio=excluded.aspect_ratio,resolution=excluded.resolution,position=excluded.position,"
    "done=excluded.done,added_ms=excluded.added_ms";

const char* const kUpsertVideoFile =
    "INSERT INTO video_files (video_id,seq_index,file_name,size_bytes,hash,hash_ms,creation_time,file_created_ms,"
    "location,embedded_location,duration,bitrate,width,height,codec,container,suggested_processing,"
    "actual_processing,origin_filepath,in_case_file_name,created_ms,modified_ms,transcoded_path,transcoded_ms) "
    "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24)\n"
    "                 ON CONFLICT(video_id, seq_index) DO UPDATE SET file_name=excluded.file_name, "
    "size_bytes=excluded.size_bytes, hash=excluded.hash, hash_ms=excluded.hash_ms, "
    "creation_time=excluded.creation_time, file_created_ms=excluded.file_created_ms, location=excluded.location, "
    "embedded_location=excluded.embedded_location, duration=excluded.duration, bitrate=excluded.bitrate, "
    "width=excluded.width, height=excluded.height, codec=excluded.codec, container=excluded.container, "
    "suggested_processing=excluded.suggested_processing, actual_processing=excluded.actual_processing, "
    "origin_filepath=excluded.origin_filepath, in_case_file_name=excluded.in_case_file_name, "
    "modified_ms=excluded.modified_ms, transcoded_path=excluded.transcoded_path, "
    "transcoded_ms=excluded.transcoded_ms";

std::int64_t stamp_or(std::int64_t value, std::int64_t fallback) { return value > 0 ? value : fallback; }

}  // namespace

std::vector<std::int64_t> listed_file_positions(const Video& video) {
  std::vector<std::int64_t> out;
  for (std::size_t i = 0; i < video.files.size(); ++i) {
    const std::int64_t seq = video.files[i].seq_index;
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
  TRY(conn.execute(kUpsertVideo, {video.id, project_id, video.kind.empty() ? std::string("video") : video.kind,
                                  sort_seq, video.name, video.meaning, video.aspect_ratio, video.resolution,
                                  video.position, video.done, stamp_or(video.added_ms, saved_ms)}));
  for (std::size_t i = 0; i < video.files.size(); ++i) {
    const VideoFile& f = video.files[i];
    TRY(conn.execute(kUpsertVideoFile,
                     {video.id, positions[i], f.file_name, f.size_bytes, f.hash, f.hash_ms, f.creation_time,
                      f.file_created_ms, f.location, f.embedded_location, f.duration, f.bitrate, f.width, f.height,
                      f.codec, f.container, f.suggested_processing, f.actual_processing, f.origin_filepath,
                      f.in_case_file_name, stamp_or(f.created_ms, saved_ms), f.modified_ms, f.transcoded_path,
                      f.transcoded_ms}));
  }
  if (!positions.empty())
    TRY(conn.execute("DELETE FROM video_files WHERE video_id=?1 AND seq_index NOT IN (" +
                         placeholders(positions.size()) + ")",
                     id_and_positions(video.id, positions)));
  return tx.commit();
}

DbResult<std::vector<std::string>> list_in_case_copy_names(CaseConnection& conn, const std::string& video_id) {
  return collect_text_rows(conn, "SELECT in_case_file_name FROM video_files WHERE video_id=?1 AND in_case_file_name <> ''",
                           {video_id});
}

DbStatus delete_video(CaseConnection& conn, const std::string& video_id) {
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
  for (const Place& place : current) target.emplace(place.first, -1);
  for (std::size_t i = 0; i < video_ids.size(); ++i)
    if (auto it = target.find(video_ids[i]); it != target.end()) it->second = static_cast<std::int64_t>(i);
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
    do --parking;
    while (held.count(parking) > 0);
    TRY(conn.execute("UPDATE videos SET sort_seq=?2 WHERE id=?1", {place.first, parking}));
  }
  for (const Place& place : current)
    TRY(conn.execute("UPDATE videos SET sort_seq=?2 WHERE id=?1", {place.first, target[place.first]}));
  return tx.commit();
}

DbResult<bool> set_video_attribute(CaseConnection& conn, const std::string& video_id, VideoAttribute attribute,
                                   const SqlParam& value) {
  const char* sql = attribute == VideoAttribute::Name       ? "UPDATE videos SET name=?2 WHERE id=?1"
                    : attribute == VideoAttribute::Position ? "UPDATE videos SET position=?2 WHERE id=?1"
                                                            : "UPDATE videos SET done=?2 WHERE id=?1";
  return TRY(conn.execute(sql, {video_id, value})) > 0;
}

}  // namespace vellicor
