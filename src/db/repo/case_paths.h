// Stored paths of a case and the paths on disk they stand for.
//
// Paths inside the case are stored relative to the case directory with "/"
// separators; a stored path that begins with "/" is absolute and stands for
// itself. Nothing here touches the disk.
#pragma once

#include <optional>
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

// True when a stored file name may be joined to a folder of the case: a
// single plain name component (not empty, not "." or "..", no "/", no NUL).
// Any other stored name is treated as missing, so a row can never point
// outside its folder.
bool is_plain_file_name(std::string_view name);

// The file of a physical video: with the copy flag set and a plain,
// non-blank in-case name, CASE/videos/NAME (as valid UTF-8); otherwise the
// origin path unchanged.
std::string effective_video_path(std::string_view case_dir, std::string_view origin_filepath,
                                 std::string_view in_case_file_name, bool copy_videos_to_case);

// The last name component of a path, as its raw bytes: empty components and
// "." are passed over (so "a/b/" and "a/b/." give "b"); nothing when the
// path is empty, is the root, or ends in "..".
std::optional<std::string> last_name_component(std::string_view path);

// The name of the case's folder of in-case video copies.
inline constexpr std::string_view kCaseVideosFolder = "videos";

}  // namespace vellicor
