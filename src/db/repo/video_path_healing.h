// Healing of video file rows whose file is gone: a file of the same name in
// the case's "videos" folder becomes the row's in-case copy, and the case is
// switched to its in-case copies.
#pragma once

#include <cstdint>
#include <string>

#include "db/connection.h"

namespace vellicor {

enum class HealMode { MissingOnly, Force };

// On the given connection, without a transaction (each UPDATE commits by
// itself):
//   1. the copy flag is copy_videos_to_case of the first case_info row (a
//      failed read or no row: not set);
//   2. when CASE/videos is not a directory (links followed) the answer is 0
//      and nothing is read or changed;
//   3. every video_files row is read (id, origin, in-case name, file name);
//      a failed query or row answers its text;
//   4. per row: in MissingOnly mode a row whose effective_video_path is an
//      existing regular file is left alone; the candidates are the in-case
//      name when not blank, the last component of the origin path, and the
//      file name when not blank, each used only when it is a plain file
//      name (case_paths.h); the first whose file exists in CASE/videos
//      wins; in Force mode a row that already names that copy while the
//      copy flag is set is left alone; otherwise in_case_file_name is set
//      to the candidate and the row counts (an UPDATE failure answers its
//      text; earlier rows stay changed);
//   5. when rows were counted and the flag was not set, the flag is set to 1
//      (a failure is ignored).
// Answers the number of rows changed. origin_filepath and file_name are
// never changed.
DbResult<std::int64_t> heal_video_paths(CaseConnection& conn, const std::string& case_dir, HealMode mode);

}  // namespace vellicor
