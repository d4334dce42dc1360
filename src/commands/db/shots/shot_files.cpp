/*
 * Turns the paths stored in a shot into paths on disk and deletes the files behind them.
 * stored_shot_paths picks out the usable path fields, and both shot_file_paths and
 * remove_video_shot_files join its results to a base folder, so the two agree on which files
 * belong to a shot. The bulk deletion hands a path to unlink only after path_inside_case has
 * accepted it.
 */
#include "commands/db/shots/shot_files.h"

#include <unistd.h>

#include <cerrno>

#include "db/repo/case_paths.h"
#include "db/repo/shots/shot_repo.h"
#include "fs/path_safety.h"

namespace vellicor {

namespace fs = std::filesystem;

std::filesystem::path case_videos_dir(const std::filesystem::path& case_dir) {
  const fs::path videos = case_dir / kCaseVideosFolder;
  std::error_code ec;
  // The error_code overload makes a missing or unreadable folder count as "no directory" instead
  // of throwing.
  if (fs::is_directory(videos, ec)) return videos;
  const fs::path legacy = case_dir / "原始视频";
  if (fs::is_directory(legacy, ec)) return legacy;
  return videos;
}

Result<void, std::error_code> remove_file_at(const std::filesystem::path& path) {
  // errno is read at once, before another call can overwrite it.
  if (::unlink(path.c_str()) != 0) return std::error_code(errno, std::generic_category());
  return {};
}

namespace {

// The shot's stored image, thumbnail and voice paths that are present and
// not empty, in that order.
std::vector<std::string_view> stored_shot_paths(const Shot& shot) {
  // The views point into the shot's own strings, so they are valid only while that shot lives
  // unchanged.
  std::vector<std::string_view> out;
  if (!shot.rel_path.empty()) out.push_back(shot.rel_path);
  for (const std::optional<std::string>* stored : {&shot.thumb_rel_path, &shot.voice_rel_path})
    if (*stored && !(*stored)->empty()) out.push_back(**stored);
  return out;
}

}  // namespace

std::vector<std::string> shot_file_paths(std::string_view base, const Shot& shot) {
  std::vector<std::string> out;
  for (std::string_view stored : stored_shot_paths(shot)) out.push_back(join_case_path(base, stored));
  return out;
}

DbResult<std::int64_t> remove_video_shot_files(CaseConnection& conn, const std::string& case_dir,
                                               const std::string& video_id) {
  const std::vector<Shot> shots = TRY(list_video_shots(conn, video_id));
  for (const Shot& shot : shots) {
    for (std::string_view stored : stored_shot_paths(shot)) {
      const std::string path = join_case_path(case_dir, stored);
      // Tested after joining, because a stored path that begins with "/" ignores case_dir.
      if (!path_inside_case(case_dir, path)) continue;
      (void)remove_file_at(path);
    }
  }
  // Counts shots, not files: three shots without a file on disk still answer 3.
  return static_cast<std::int64_t>(shots.size());
}

}  // namespace vellicor
