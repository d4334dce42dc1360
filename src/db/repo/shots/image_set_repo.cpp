/*
 * Creates, removes and repairs the rows of shots that stand for whole image files. Everything
 * turns on rel_path: creation and repair work out a file's full path with image_file_path and cut
 * a folder prefix off the front, and removal finds its shot by the stored result. Removal and
 * repair look at the video's kind before they write and group their writes in one transaction;
 * creation does neither, so its caller has to pass a video that really is an image set.
 */
#include "db/repo/shots/image_set_repo.h"

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "db/repo/row_readers.h"
#include "db/repo/video_repo.h"

namespace vellicor {
namespace {

// The rest of path after prefix, or nothing when path does not begin with it.
std::optional<std::string> after_prefix(const std::string& path, const std::string& prefix) {
  // Callers pass a prefix ending in "/", so the folder "/c/a" does not claim "/c/ab/1.png"; for
  // "/c/a/1.png" the rest is "1.png", with no leading slash.
  if (!path.starts_with(prefix)) return std::nullopt;
  return path.substr(prefix.size());
}

struct ImageFile {
  std::int64_t id = 0;
  std::int64_t seq_index = 0;
  std::string origin;
  std::string in_case;
};

DbResult<ImageFile> image_file_from_row(const Row& row) {
  return read_struct<ImageFile, std::int64_t, std::int64_t, std::string, std::string>(row);
}

struct ImageSetShot {
  std::int64_t file_id = 0;
  std::string video_id;
  std::string kind;
};

// A video with no row answers false, just like one of another kind; only a failed query comes back
// as an error.
DbResult<bool> is_image_set(CaseConnection& conn, const std::string& video_id) {
  std::optional<std::string> kind =
      TRY(conn.query_optional<std::string>("SELECT kind FROM videos WHERE id=?1", {video_id}, read_value<std::string>));
  return kind && *kind == "images";
}

}  // namespace

std::string without_trailing_slashes(std::string text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

std::string image_file_path(const CaseFolders& folders, const std::string& origin_filepath,
                            const std::string& in_case_file_name) {
  if (in_case_file_name.empty()) return origin_filepath;
  return folders.videos_dir + "/" + in_case_file_name;
}

DbResult<std::int64_t> create_image_set_shots(CaseConnection& conn, const CaseFolders& folders,
                                              const std::string& video_id) {
  // Trimming before adding the slash leaves exactly one at the end: "/c/a" and "/c/a//" both give
  // "/c/a/".
  const std::string prefix = without_trailing_slashes(folders.case_dir) + "/";
  const std::vector<ImageFile> files = TRY(conn.query<ImageFile>(
      "SELECT id, COALESCE(seq_index,0), COALESCE(origin_filepath,''), COALESCE(in_case_file_name,'') "
      "FROM video_files WHERE video_id=?1 ORDER BY seq_index",
      {video_id}, image_file_from_row));
  // Read once before the loop, so all shots made by one call carry the same stamp.
  const auto now = static_cast<std::int64_t>(now_ms());
  std::int64_t created = 0;
  for (const ImageFile& file : files) {
    const std::string source = image_file_path(folders, file.origin, file.in_case);
    const std::optional<std::string> rel_path = after_prefix(source, prefix);
    // A file with no usable path, or one outside the case, is passed over and the loop goes on; it
    // is neither an error nor part of the count.
    if (source.empty() || !rel_path) continue;
    const std::size_t slash = source.rfind('/');
    const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    // The result is the number of rows changed, so a path that already has a shot adds 0: three
    // files, one of them known, give 2.
    created += TRY(conn.execute(
        "INSERT INTO shots (file_id,rel_path,name,time_secs,created_ms,updated_ms) VALUES (?1,?2,?3,?4,?5,?5) "
        "ON CONFLICT(rel_path) DO NOTHING",
        {file.id, *rel_path, name, static_cast<double>(file.seq_index), now}));
  }
  return created;
}

DbResult<bool> remove_image_set_shot(CaseConnection& conn, const std::string& rel_path) {
  auto found = conn.query_optional<ImageSetShot>(
      "SELECT s.file_id, v.id, v.kind, COALESCE(vf.origin_filepath,''), COALESCE(vf.in_case_file_name,'') "
      "FROM shots s JOIN video_files vf ON vf.id = s.file_id JOIN videos v ON v.id = vf.video_id "
      "WHERE s.rel_path = ?1",
      {rel_path}, read_struct<ImageSetShot, std::int64_t, std::string, std::string>);
  if (!found.ok() || !found.value() || found.value()->kind != "images") return false;
  const ImageSetShot& shot = *found.value();
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(conn.execute("DELETE FROM video_files WHERE id=?1", {shot.file_id}));
  // The row count is ignored because the shot may already have gone with its file row.
  TRY(conn.execute("DELETE FROM shots WHERE rel_path=?1", {rel_path}));
  // Counted after the delete and inside the transaction; before the delete the last image would
  // still count as 1 and its video would stay.
  if (TRY(count_video_files(conn, shot.video_id)) == 0)
    TRY(conn.execute("DELETE FROM videos WHERE id=?1", {shot.video_id}));
  TRY(tx.commit());
  return true;
}

DbResult<std::int64_t> repair_image_set_shot_paths(CaseConnection& conn, const CaseFolders& folders,
                                                   const std::string& video_id) {
  if (!TRY(is_image_set(conn, video_id))) return std::int64_t{0};
  const std::string case_prefix = without_trailing_slashes(folders.case_dir) + "/";
  std::optional<std::pair<std::string, std::string>> project;  // name, working-folder prefix
  // A failure here is not passed on: project stays empty and the repair goes on with the case
  // prefix alone.
  auto facts = conn.query_row<TextPair>(
      "SELECT p.name, p.work_dir FROM projects p JOIN videos v ON v.project_id = p.id WHERE v.id=?1", {video_id},
      text_pair_from_row);
  if (facts.ok()) {
    const std::string work_dir = without_trailing_slashes(facts.value().second);
    // Without this test a work_dir of "/" would trim to nothing, become the prefix "/" and match
    // every absolute path.
    if (!work_dir.empty()) project.emplace(facts.value().first, work_dir + "/");
  }
  const std::vector<IdTextPair> shots = TRY(conn.query<IdTextPair>(
      "SELECT s.id, COALESCE(vf.origin_filepath,''), COALESCE(vf.in_case_file_name,'') FROM shots s "
      "JOIN video_files vf ON vf.id = s.file_id WHERE vf.video_id = ?1",
      {video_id}, id_text_pair_from_row));
  Transaction tx = TRY(Transaction::begin(conn));
  std::int64_t written = 0;
  for (const auto& [shot_id, origin, in_case] : shots) {
    const std::string path = image_file_path(folders, origin, in_case);
    std::optional<std::string> rel_path = after_prefix(path, case_prefix);
    // The case prefix wins when both match. With project "P" and work_dir "/w", the file
    // "/w/day1/3.png" outside the case becomes "P/day1/3.png".
    if (!rel_path && project) {
      if (auto rest = after_prefix(path, project->second)) rel_path = project->first + "/" + *rest;
    }
    if (!rel_path) continue;
    // updated_ms is left out, so this statement does not move the shot in search_project_shots,
    // which sorts by that column.
    TRY(conn.execute("UPDATE shots SET rel_path=?2 WHERE id=?1", {shot_id, *rel_path}));
    ++written;
  }
  TRY(tx.commit());
  return written;
}

}  // namespace vellicor
