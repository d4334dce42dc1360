/*
 * Repairs video rows by searching the case's videos folder for their files. For each row,
 * candidates proposes names in order of preference, the main loop tests them on disk, and an
 * UPDATE stores the first hit. The copy flag is read once before the loop and raised after it, so
 * all rows are judged by the same setting.
 */
#include "db/repo/video_path_healing.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "db/repo/case_paths.h"
#include "db/repo/row_readers.h"
#include "fs/path_safety.h"
#include "text/white_space.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

bool is_regular_file(const std::string& path) {
  // The error_code overload makes an unreadable path count as missing instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

bool copy_flag_set(CaseConnection& conn) {
  auto flag = conn.query_optional<std::int64_t>("SELECT COALESCE(copy_videos_to_case,0) FROM case_info LIMIT 1", {},
                                                id_from_row);
  return flag.ok() && flag.value() && *flag.value() != 0;
}

// The order is the preference. In-case name "a_1.mp4", origin "/media/a.mp4" and file name "a.mp4"
// give a_1.mp4, a.mp4, a.mp4; the repeat only costs a second look.
std::vector<std::string> candidates(const VideoFilePaths& row) {
  std::vector<std::string> out;
  if (!trim_white_space(row.in_case_file_name).empty()) out.push_back(row.in_case_file_name);
  if (auto origin_name = last_name_component(row.origin_filepath)) out.push_back(*origin_name);
  if (!trim_white_space(row.file_name).empty()) out.push_back(row.file_name);
  return out;
}

}  // namespace

DbResult<std::int64_t> heal_video_paths(CaseConnection& conn, const std::string& case_dir, HealMode mode) {
  const bool copy_flag = copy_flag_set(conn);
  const std::string videos_dir = join_case_path(case_dir, kCaseVideosFolder);
  std::error_code ec;
  if (!fs::is_directory(fs::path(videos_dir), ec)) return std::int64_t{0};

  const std::vector<VideoFilePaths> rows = TRY(conn.query<VideoFilePaths>(
      "SELECT id, COALESCE(origin_filepath,''), COALESCE(in_case_file_name,''), COALESCE(file_name,'')\n"
      "             FROM video_files",
      {}, video_file_paths_from_row));

  std::int64_t changed = 0;
  for (const VideoFilePaths& row : rows) {
    if (mode == HealMode::MissingOnly &&
        is_regular_file(effective_video_path(case_dir, row.origin_filepath, row.in_case_file_name, copy_flag)))
      continue;
    std::optional<std::string> found;
    for (const std::string& name : candidates(row)) {
      // The name test comes first, so a name that is not plain never reaches the disk.
      if (is_plain_file_name(name) && is_regular_file(join_case_path(videos_dir, name))) {
        found = name;
        break;
      }
    }
    if (!found) continue;
    // While the flag is unset, a row already naming its copy is still written and counted, because
    // a count above 0 is what switches the flag on below.
    if (mode == HealMode::Force && copy_flag && *found == row.in_case_file_name) continue;
    TRY(conn.execute("UPDATE video_files SET in_case_file_name=?1 WHERE id=?2", {*found, row.id}));
    ++changed;
  }
  if (changed > 0 && !copy_flag) (void)conn.execute("UPDATE case_info SET copy_videos_to_case=1");
  return changed;
}

}  // namespace vellicor
