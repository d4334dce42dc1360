// Deleting the files of the open case that belonged to rows a command has
// already dropped: shot images, thumbnails and voice notes, in-case copies.
#pragma once

#include <string>
#include <vector>

#include "db/records/shot_records.h"

namespace vellicor {

// The files of every shot, shot by shot, each shot's by shot_file_paths
// (image, thumbnail, voice) with case_dir as base.
std::vector<std::string> shots_file_paths(const std::string& case_dir, const std::vector<Shot>& shots);

// Deletes each path whose real location lies inside the case folder
// (path_inside_case); a path outside it is left alone and a failed deletion
// (a missing file, a directory, no permission) is skipped. Reports nothing.
void remove_case_files(const std::string& case_dir, const std::vector<std::string>& paths);

}  // namespace vellicor
