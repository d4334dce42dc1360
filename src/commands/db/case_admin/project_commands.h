// The project (evidence material) commands of the open case. Each runs as
// one task through the database command frame (db_frame.h: 30 s,
// "DB.TIMEOUT", "DB.TASK_PANIC"); the open case's folder is read first
// ("案件目录未记录，请先打开案件" when none is open), then the connection
// ("没有打开的数据库，请先打开案件"). Folders arrive absolute, are stored
// case-relative where they lie below the case folder (relativize_case_path)
// and are answered absolute again.
//
// case_save_project {project: Project}: inserts the project or replaces
//   every column but its creation time (created_ms and updated_ms = now on
//   insert, updated_ms = now otherwise); the record's videos and times are
//   not written. Answers the stored project with the videos the case holds
//   for it. "DB.SAVE_FAILED" with the database's message (an unknown caseId
//   fails the foreign key) or "项目保存后读取失败".
// project_patch {project_id, patch: ProjectPatch}: writes the given fields
//   and updated_ms = now; answers the stored project. "DB.SAVE_FAILED"
//   "项目不存在: {project_id}" for an unknown id.
// case_delete_project {project_id}: null. "DB.DELETE_FAILED" with
//   "查询证据项失败: {message}" (unknown id included), "证据项目录无效，已拒绝删除"
//   (stored work folder blank after trimming, or holding ".."),
//   "证据项目录越界，已拒绝删除" (the folder joined to the case folder is not
//   strictly below it), or the database's message. Then the row is deleted
//   (cascading to videos, files, shots, overrides, templates and the draft)
//   and, on disk, the work folder tree and the project's in-case copies in
//   CASE/videos are removed, each only when its real location (symbolic
//   links resolved) lies inside the case folder and, for a copy, its stored
//   name is a plain file name; removal failures are ignored.
// An unreadable record is refused with the channel's invalid-arguments text.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_project_commands(CommandRegistry& registry);

}  // namespace vellicor
