// shots_reconcile {project_id}: records the images of the project's
// screenshot folder as shots. Every image file STEM@SECONDS.EXT under the
// folder (shot_reconcile_walk.h) whose STEM names a video file of the
// project (file_name LIKE "STEM.%", ASCII case ignored) becomes a shot of
// that file at SECONDS: inserted with rel_path relative to the parent of the
// project's work folder, the file name as name and one created/updated
// stamp for the whole run; an existing rel_path only gets file_id and
// time_secs rewritten. Files without a stamp or without a matching video
// file are skipped. All writes share one transaction; the answer is the
// project's shot list (list_project_shots). Deletes nothing, touches no file.
// Failure: "DB.SAVE_FAILED" with "案件目录未记录，请先打开案件",
// "没有打开的数据库，请先打开案件", "db 锁失败: ...", "项目不存在" or the database's
// text (the transaction is then rolled back); DB.TIMEOUT and DB.TASK_PANIC
// from the frame.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_reconcile_commands(CommandRegistry& registry);

}  // namespace vellicor
