/*
 * Maps stored case paths to disk paths by pure text work: join_case_path decides when a separator
 * is added, and the functions for project folders and video files build on it.
 */
#include "db/repo/case_paths.h"

#include <algorithm>

#include "fs/path_safety.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vellicor {

std::string join_case_path(std::string_view base, std::string_view part) {
  if (part.starts_with('/')) return std::string(part);
  std::string out(base);
  if (!out.empty() && !out.ends_with('/')) out += '/';
  out.append(part);
  return out;
}

std::string resolve_case_path(std::string_view case_dir, std::string_view stored) {
  if (stored.empty()) return {};
  if (stored.starts_with('/')) return std::string(stored);
  // With case_dir /c, a stored p\shots becomes /c/p/shots.
  std::string out = utf8_lossy(join_case_path(case_dir, stored));
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

Project resolve_project_dirs(std::string_view case_dir, Project project) {
  project.work_dir = resolve_case_path(case_dir, project.work_dir);
  project.screenshot_dir = resolve_case_path(case_dir, project.screenshot_dir);
  project.out_dir = resolve_case_path(case_dir, project.out_dir);
  return project;
}

std::string effective_video_path(std::string_view case_dir, std::string_view origin_filepath,
                                 std::string_view in_case_file_name, bool copy_videos_to_case) {
  // Trimming serves only the blank test; the name is joined untrimmed. Any condition that fails
  // falls back to the origin path, without an error.
  if (copy_videos_to_case && !trim_white_space(in_case_file_name).empty() && is_plain_file_name(in_case_file_name))
    return utf8_lossy(join_case_path(join_case_path(case_dir, kCaseVideosFolder), in_case_file_name));
  return std::string(origin_filepath);
}

}  // namespace vellicor
