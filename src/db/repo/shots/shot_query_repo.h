// Reads over the shots of the open case beyond the plain lists of
// shot_repo.h: the count of a project's shots, the text search and the
// source facts of one shot. Failures are the database layer's message unless
// a text is given below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

// The number of shots whose file belongs to a video of the project; failures
// read "查询截图数失败: {error}".
DbResult<std::int64_t> count_project_shots(CaseConnection& conn, const std::string& project_id);

// A LIKE pattern that finds `text` anywhere, with "\" as the escape
// character: "\", "%" and "_" are each preceded by a backslash, so every
// character of the text matches only itself (ASCII letters regardless of
// case).
std::string like_contains_pattern(std::string_view text);

// The project's shots whose name, caption or any note contains the query
// trimmed of Unicode White_Space, newest updated_ms first, each at most once.
// An empty trimmed query answers list_project_shots.
DbResult<std::vector<Shot>> search_project_shots(CaseConnection& conn, const std::string& project_id,
                                                 const std::string& query);

// The facts of a shot's source: the video's name as stored, the file's
// in-case name (or its origin path when that is empty), the shot's time and
// the file's hash, duration and frame size.
struct ShotSourceInfo {
  std::int64_t shot_id = 0;
  std::string video_name;
  std::string file_name;
  std::optional<double> time_secs;
  std::string hash;
  std::optional<double> duration;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
};

// Nothing when no shot has the id or its file or video row is gone. A NULL
// or non-text name, file name or hash, or a non-integer frame size, fails
// with the database layer's type text.
DbResult<std::optional<ShotSourceInfo>> get_shot_source_info(CaseConnection& conn, std::int64_t shot_id);

// JSON keys shotId, videoName, fileName, timeSecs, hash, duration, width,
// height; an absent or non-finite number is null.
json shot_source_info_json(const ShotSourceInfo& info);

}  // namespace vellicor
