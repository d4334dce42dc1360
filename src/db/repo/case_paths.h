// Stored paths of a case and the paths on disk they stand for.
//
// Paths inside the case are stored relative to the case directory with "/"
// separators; a stored path that begins with "/" is absolute and stands for
// itself. Nothing here touches the disk.
#pragma once

#include <string>
#include <string_view>

#include "db/records/project_records.h"

namespace vellicor {

// base and part joined by "/": no separator is added when base is empty or
// already ends with "/"; a part that begins with "/" stands for itself.
std::string join_case_path(std::string_view base, std::string_view part);

// The absolute form of a stored path: empty stays empty; a path beginning
// with "/" is unchanged; otherwise case_dir joined with it, as valid UTF-8
// (ill-formed bytes become U+FFFD), with every backslash of the whole
// result, the case-directory part included, turned into "/".
std::string resolve_case_path(std::string_view case_dir, std::string_view stored);

// The project with work_dir, screenshot_dir and out_dir resolved.
Project resolve_project_dirs(std::string_view case_dir, Project project);

// The file of a physical video: with the copy flag set and a plain
// (is_plain_file_name), non-blank in-case name, CASE/videos/NAME (as valid UTF-8); otherwise the
// origin path unchanged.
std::string effective_video_path(std::string_view case_dir, std::string_view origin_filepath,
                                 std::string_view in_case_file_name, bool copy_videos_to_case);

// The name of the case's folder of in-case video copies.
inline constexpr std::string_view kCaseVideosFolder = "videos";

}  // namespace vellicor
