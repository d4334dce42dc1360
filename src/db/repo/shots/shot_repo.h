// The shots of the open case (table shots) with the three values derived
// from the video tables: videoName (the video's name, or the file's name when
// that is empty), videoId, and logicalTime (time_secs plus the durations of
// the earlier files of the same video). Each operation takes the connection
// its caller holds; failures are the database layer's message unless a text
// is given below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

// The select list of a whole shot (its field table), for statements that
// name the table "shots s"; read its rows with record_from_row<Shot>.
// layout, wm_fixed and wm_applied are parsed as JSON; NULL or text that does
// not parse gives no value.
const std::string& shot_select_list();

// The statement list_project_shots runs (parameter ?1: the project id); its
// rows read with record_from_row<Shot> carry every field but logicalTime.
const std::string& project_shots_sql();

// The project's shots by rel_path (byte order), with videoId and
// logicalTime computed from one read of video_files.
DbResult<std::vector<Shot>> list_project_shots(CaseConnection& conn, const std::string& project_id);

// The video's shots, file by file (seq_index), each file's by time_secs.
DbResult<std::vector<Shot>> list_video_shots(CaseConnection& conn, const std::string& video_id);

// The shot stored under rel_path (compared as given). A failure to prepare is
// plain; no row and every other failure give
// "截图点位 {rel_path} 不存在: {error}".
DbResult<Shot> get_shot_by_rel_path(CaseConnection& conn, const std::string& rel_path);

// Sets thumb_rel_path (NULL when absent) and updated_ms of the shot under
// rel_path and answers it as get_shot_by_rel_path does.
DbResult<Shot> set_shot_thumb(CaseConnection& conn, const std::string& rel_path,
                              const std::optional<std::string>& thumb_rel_path);

// "SHOT.NOT_FOUND|截图不存在：ID" when no shot has the id.
DbStatus ensure_shot_exists(CaseConnection& conn, std::int64_t shot_id);

}  // namespace vellicor
