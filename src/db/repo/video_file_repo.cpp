/*
 * Reads and updates rows of video_files and finds a file by the path it is played from. That path
 * depends on a case-wide flag and on the row: either the copy under the videos directory or the
 * original location. Relocating a file clears its copy name, so later lookups use the new original
 * path.
 */
#include "db/repo/video_file_repo.h"

#include <algorithm>

#include "db/records/column_values.h"
#include "db/records/record_columns.h"
#include "db/repo/row_readers.h"

namespace vellicor {
namespace {

const std::string kSelectFile = "SELECT " + select_list<VideoFile>() + " FROM video_files ";

// Lets D:\a\b.mp4 and D:/a/b.mp4 compare equal; letter case still matters.
std::string with_forward_slashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace

DbResult<VideoFile> get_video_file_by_id(CaseConnection& conn, std::int64_t file_id) {
  return conn.query_row<VideoFile>(kSelectFile + "WHERE id=?1", {file_id}, record_from_row<VideoFile>);
}

DbResult<bool> overwrite_video_file(CaseConnection& conn, std::int64_t file_id, const VideoFile& f) {
  // The file keeps its row, its place in its video and its creation stamp.
  ColumnValues values(f);
  values.without({"id", "video_id", "seq_index", "created_ms"});
  // False means that no row has the id, not that the values were unchanged.
  return TRY(conn.execute(values.update("video_files", "id=?1", {file_id}))) > 0;
}

DbResult<bool> relocate_video_file(CaseConnection& conn, const FileRelocation& r) {
  const std::int64_t changed = TRY(conn.execute(
      "UPDATE video_files SET file_name=?3,hash=?4,hash_ms=?5,size_bytes=?6,file_created_ms=?7,modified_ms=?8,"
      "origin_filepath=?9,in_case_file_name='' WHERE video_id=?1 AND seq_index=?2",
      {r.video_id, r.seq_index, r.file_name, r.hash, r.hash_ms, r.size_bytes, r.file_created_ms, r.modified_ms,
       r.new_path}));
  return changed > 0;
}

// A failed read, a missing row and a stored NULL or 0 all answer false.
bool case_copies_videos(CaseConnection& conn) {
  auto flag = conn.query_row<std::int64_t>("SELECT COALESCE(copy_videos_to_case,0) FROM case_info LIMIT 1", {},
                                           read_value<std::int64_t>);
  return flag.ok() && flag.value() != 0;
}

DbResult<std::optional<std::int64_t>> find_video_file_id_by_path(CaseConnection& conn, const std::string& path,
                                                                 const std::string& videos_dir, bool copies) {
  const std::string wanted = with_forward_slashes(path);
  // The path to compare is worked out per row and normalised in code, so the rows are scanned
  // until the first match.
  Statement stmt = TRY(conn.prepare("SELECT id, origin_filepath, in_case_file_name FROM video_files"));
  TRY(stmt.bind({}));
  while (TRY(stmt.step())) {
    const auto [id, origin, in_case] = TRY(id_text_pair_from_row(stmt.row()));
    // With copies on, directory V and copy name a.mp4 give V/a.mp4; a row without a copy name
    // falls back to its original path.
    const std::string candidate = copies && !in_case.empty() ? videos_dir + "/" + in_case : origin;
    if (with_forward_slashes(candidate) == wanted) return std::optional<std::int64_t>(id);
  }
  // An empty optional reports that no file matched, which callers can tell from a failed read.
  return std::optional<std::int64_t>{};
}

}  // namespace vellicor
