/*
 * Loads projects, videos and files in layers and writes changes to files and shots. A project is
 * built from one query for itself, one for its videos and one per video for its files, without a
 * transaction around them. Column lists come from select_list and rows are read by record_from_row
 * for the same type, so the two stay in step. Patching builds its UPDATE from the fields present
 * and reads the row back, while renaming shots recomputes their stored paths as text.
 */
#include "db/repo/video_repo.h"

#include "db/records/record_columns.h"
#include "db/repo/row_readers.h"

namespace vellicor {
namespace {

// Ends in a space because the callers append their WHERE clause directly.
const std::string kSelectVideoFiles = "SELECT " + select_list<VideoFile>() + " FROM video_files ";

DbResult<std::vector<VideoFile>> list_video_files(CaseConnection& conn, const std::string& video_id) {
  return conn.query<VideoFile>(kSelectVideoFiles + "WHERE video_id=?1 ORDER BY seq_index", {video_id},
                               record_from_row<VideoFile>);
}

// A numeric patch field as its parameter: the value, or NULL when cleared.
template <class T>
SqlParam numeric_param(const std::optional<T>& value) {
  return value ? SqlParam(*value) : SqlParam(nullptr);
}

// The file name after the last "/" replaced by new_base followed by the name
// without its first old_base.size() bytes; the folder part stays.
std::string rebase_last_component(const std::string& path, const std::string& old_base, const std::string& new_base) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::string name = path.substr(start);
  const std::string rest = name.size() > old_base.size() ? name.substr(old_base.size()) : std::string();
  return path.substr(0, start) + new_base + rest;
}

// A thumbnail or voice path: changed only when it has a folder part and its
// file name begins with old_base followed by "@".
std::optional<std::string> rebase_side_path(const std::optional<std::string>& path, const std::string& old_base,
                                            const std::string& new_base) {
  if (!path) return std::nullopt;
  const std::size_t slash = path->rfind('/');
  if (slash == std::string::npos) return path;
  if (!std::string_view(*path).substr(slash + 1).starts_with(old_base + "@")) return path;
  return rebase_last_component(*path, old_base, new_base);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop: "a@" to "aa@" turns "a@1" into "aa@1" and stops. from must not be empty; the caller
// here ends it with "@".
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

DbResult<std::vector<Video>> list_project_videos(CaseConnection& conn, const std::string& project_id) {
  std::vector<Video> videos =
      TRY(conn.query<Video>("SELECT " + select_list<Video>() + " FROM videos WHERE project_id=?1 ORDER BY sort_seq",
                            {project_id}, record_from_row<Video>));
  // The video rows are already fully read here. A failure on one video's files fails the whole
  // list instead of returning it partly filled.
  for (Video& video : videos) video.files = TRY(list_video_files(conn, video.id));
  return videos;
}

DbResult<std::optional<Project>> get_project(CaseConnection& conn, const std::string& project_id) {
  std::optional<Project> project = TRY(conn.query_optional<Project>(
      "SELECT " + select_list<Project>() + " FROM projects WHERE id=?1", {project_id}, record_from_row<Project>));
  if (project) project->videos = TRY(list_project_videos(conn, project_id));
  return project;
}

DbResult<std::vector<Project>> list_all_projects(CaseConnection& conn) {
  return conn.query<Project>("SELECT " + select_list<Project>() + " FROM projects", {}, record_from_row<Project>);
}

DbResult<std::optional<Video>> get_video(CaseConnection& conn, const std::string& video_id) {
  std::optional<Video> video = TRY(conn.query_optional<Video>(
      "SELECT " + select_list<Video>() + " FROM videos WHERE id=?1", {video_id}, record_from_row<Video>));
  if (video) video->files = TRY(list_video_files(conn, video_id));
  return video;
}

DbResult<std::optional<VideoFile>> get_video_file(CaseConnection& conn, const std::string& video_id,
                                                  std::int64_t seq_index) {
  return conn.query_optional<VideoFile>(kSelectVideoFiles + "WHERE video_id=?1 AND seq_index=?2", {video_id, seq_index},
                                        record_from_row<VideoFile>);
}

DbResult<std::optional<VideoFile>> patch_video_file(CaseConnection& conn, const std::string& video_id,
                                                    std::int64_t seq_index, const VideoFilePatch& p) {
  std::string clauses;
  // The address takes ?1 and ?2 up front, and the WHERE clause relies on those two numbers.
  SqlParams params = {video_id, seq_index};
  auto add = [&](const char* column, SqlParam value) {
    if (!clauses.empty()) clauses += ',';
    // The number is taken before the value is pushed, so it matches the slot the value is about to
    // fill. A patch with only size_bytes and codec gives "size_bytes=?3,codec=?4".
    clauses += std::string(column) + "=?" + std::to_string(params.size() + 1);
    params.push_back(std::move(value));
  };
  // Numeric fields have two levels: the outer one says whether the patch mentions the field, the
  // inner one holds the value or, when empty, clears the column.
  auto numeric = [&](const char* column, const auto& field) {
    if (field) add(column, numeric_param(*field));
  };
  // Text fields have one level, so a present empty string is stored as an empty string and not as
  // NULL.
  auto text = [&](const char* column, const std::optional<std::string>& field) {
    if (field) add(column, *field);
  };
  numeric("size_bytes", p.size_bytes);
  text("hash", p.hash);
  numeric("hash_ms", p.hash_ms);
  text("creation_time", p.creation_time);
  numeric("modified_ms", p.modified_ms);
  numeric("file_created_ms", p.file_created_ms);
  text("location", p.location);
  text("embedded_location", p.embedded_location);
  numeric("duration", p.duration);
  numeric("bitrate", p.bitrate);
  numeric("width", p.width);
  numeric("height", p.height);
  text("codec", p.codec);
  text("container", p.container);
  text("suggested_processing", p.suggested_processing);
  text("actual_processing", p.actual_processing);
  text("origin_filepath", p.origin_filepath);
  text("in_case_file_name", p.in_case_file_name);
  text("transcoded_path", p.transcoded_path);
  numeric("transcoded_ms", p.transcoded_ms);
  // Without a clause the statement would read "SET  WHERE", which is not valid SQL, so an empty
  // patch goes straight to the read.
  if (!clauses.empty()) {
    const std::int64_t changed =
        TRY(conn.execute("UPDATE video_files SET " + clauses + " WHERE video_id=?1 AND seq_index=?2", params));
    // SQLite counts matched rows even when the values stay the same, so 0 means that no row has
    // this address.
    if (changed == 0) return std::optional<VideoFile>{};
  }
  return get_video_file(conn, video_id, seq_index);
}

DbResult<std::int64_t> count_video_files(CaseConnection& conn, const std::string& video_id) {
  // COUNT(*) yields a row even without matches, which is why query_row is enough here.
  return conn.query_row<std::int64_t>("SELECT COUNT(*) FROM video_files WHERE video_id=?1", {video_id}, id_from_row);
}

DbStatus update_renamed_shots(CaseConnection& conn, const std::vector<Shot>& shots, const std::string& old_base,
                              const std::string& new_base) {
  Transaction tx = TRY(Transaction::begin(conn));
  for (const Shot& shot : shots) {
    // The new texts are computed from the shots passed in, not from the table, so these must still
    // hold the paths from before the rename. rel_path is rebased unconditionally, the two side
    // paths only when their name matches. An id without a row changes nothing and does not fail.
    TRY(conn.execute(
        "UPDATE shots SET rel_path=?2, thumb_rel_path=?3, voice_rel_path=?4, name=?5, updated_ms=?6 WHERE id=?1",
        {shot.id, rebase_last_component(shot.rel_path, old_base, new_base),
         rebase_side_path(shot.thumb_rel_path, old_base, new_base),
         rebase_side_path(shot.voice_rel_path, old_base, new_base),
         replace_all(shot.name, old_base + "@", new_base + "@"), static_cast<std::int64_t>(now_ms())}));
  }
  return tx.commit();
}

}  // namespace vellicor
