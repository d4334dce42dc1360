// The read-only shot commands; none writes or touches a file. Each runs in
// the database frame (db_frame.h); with no case open the detail is
// "没有打开的数据库，请先打开案件" under the command's code.
//
// shots_list {project_id}: the project's shots (Shot) by rel_path;
//   "DB.SAVE_FAILED".
// shots_list_video {video_id}: the video's shots, file by file, each file's
//   by time; "DB.SAVE_FAILED".
// shots_count {project_id}: the number shots_list answers; "DB.READ_FAILED"
//   with "查询截图数失败: ...".
// shot_search {project_id, query}: the shots whose name, caption or any note
//   contains the query trimmed of Unicode White_Space (ASCII letters without
//   case; "%", "_" and "\" match only themselves), newest updated_ms first;
//   a blank query answers shots_list; "DB.SAVE_FAILED".
// shot_source_info {shot_id}: {shotId, videoName, fileName, timeSecs, hash,
//   duration, width, height} of the shot's source file, or null when no shot
//   has the id; "DB.READ_FAILED".
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_list_commands(CommandRegistry& registry);

}  // namespace vellicor
