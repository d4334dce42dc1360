// Commands on a case folder named by path rather than on the open case. Each
// opens that folder's database with a connection of its own
// (db/case_db_openers.h: keyed only, no journal-mode or foreign-key pragma,
// no migration), closes it before answering and never touches CaseDb, so
// they work with or without an open case, the open case's folder included.
// Each runs as one task whose work waits at most ctx.limits.db (30 s); a
// work that outlives the limit runs on and its result is dropped. None of
// them ever creates a database file.
//
// case_scan {root}: [{"dir", "name", "createdMs"}] for every entry of root
//   (listing order, one level) that is a directory (links followed) holding
//   _database/case.db or, failing that, _database/案件.db as a regular file.
//   "name" and "createdMs" are the first case_info row's name and
//   created_ms; a database that cannot be opened or read, a missing row, a
//   negative time or an empty name give the folder's own name and 0. An
//   unlistable root gives []. Plain-text failures only: time-out
//   "扫描案件目录超时（可能是不可用的网络盘等），请重试", failed task
//   "扫描任务异常: {description}".
// case_validate {case_dir}: null when the folder's database opens read-only
//   and holds a case_info row. "DB.NOT_A_CASE_DB"
//   "缺少案件数据库（_database/case.db）" (no database file), "DB.OPEN_FAILED"
//   with the opener's text or "案件库格式无法识别: {message}" (not a database,
//   another passphrase, no case_info table), "DB.NO_CASE_INFO"
//   "案件库中没有案件信息"; time-out "DB.TIMEOUT" "校验案件目录超时", failed
//   task "DB.TASK_PANIC" "导入校验失败: {description}".
// case_copy_setting {case_dir}: whether the profile's copy_videos_to_case is
//   non-zero (NULL counts as 0). "DB.READ_FAILED" with the opener's text
//   ("打开案件库失败: ..." for a missing database) or "读取案件设置失败: {message}"
//   (no profile row included); time-out "DB.TIMEOUT" "读取案件设置超时", failed
//   task "DB.TASK_PANIC" "读取任务异常: {description}".
// case_fix_video_paths {case_dir, force}: heals the video file rows of the
//   folder (db/repo/video_path_healing.h; force re-points rows whose file
//   still exists) and answers the number of rows changed. Only an existing
//   database is opened: a folder without one fails with the opener's
//   "打开案件库失败: ..." and gains no file. Plain-text failures: the opener's
//   or the healing's text (rows changed before a failure stay changed),
//   time-out "修正视频路径超时", failed task "修正视频路径异常: {description}".
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_case_folder_commands(CommandRegistry& registry);

}  // namespace vellicor
