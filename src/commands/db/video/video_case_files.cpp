/*
 * Collects the disk paths of a set of shots and deletes those that path_inside_case accepts.
 */
#include "commands/db/video/video_case_files.h"

#include "commands/db/shots/shot_files.h"
#include "fs/path_safety.h"

namespace vellicor {

std::vector<std::string> shots_file_paths(const std::string& case_dir, const std::vector<Shot>& shots) {
  std::vector<std::string> out;
  for (const Shot& shot : shots)
    for (std::string& path : shot_file_paths(case_dir, shot)) out.push_back(std::move(path));
  return out;
}

// Each path is tested on its own, since the list may hold absolute paths that were never joined to
// case_dir.
void remove_case_files(const std::string& case_dir, const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (path_inside_case(case_dir, path)) (void)remove_file_at(path);
}

}  // namespace vellicor
