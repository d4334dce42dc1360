// The files of the open case that shots and videos point at: where the
// in-case video copies live, how a shot's stored paths become paths on disk,
// and how those files are removed. Used by the shot commands and by the
// video record commands (video_remove).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/result.h"
#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

// The folder of the case's in-case video copies: CASE/videos when that is a
// directory (following symbolic links), else CASE/原始视频 when that is one,
// else CASE/videos although it does not exist. Creates nothing; never fails.
std::filesystem::path case_videos_dir(const std::filesystem::path& case_dir);

// Deletes the file (or symbolic link) at path. A missing file fails with the
// file system's "not found" error like any other failure; a directory is
// never removed (the system refuses it).
Result<void, std::error_code> remove_file_at(const std::filesystem::path& path);

// The shot's image, thumbnail and voice paths, in that order; a path that is
// absent or empty is left out, one that begins with "/" is taken unchanged,
// any other is joined to base. Reads nothing from disk; never fails.
std::vector<std::string> shot_file_paths(std::string_view base, const Shot& shot);

// Deletes the image, thumbnail and voice files of every shot of the video
// (list_video_shots order; paths by shot_file_paths with case_dir as base)
// and answers the number of shots listed. A file is deleted only when its
// folder, resolved through symbolic links, lies inside the case
// (path_inside_case), whatever the stored form; every failed deletion is
// skipped silently. Changes no row. Fails only when listing the shots fails,
// with the database's text, and has then deleted nothing. The caller holds
// the connection's lock.
DbResult<std::int64_t> remove_video_shot_files(CaseConnection& conn, const std::string& case_dir,
                                               const std::string& video_id);

}  // namespace vellicor
