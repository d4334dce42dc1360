// The shot metadata commands: for every shot of a project, the facts of its
// image file on disk. Read-only: no row and no file is written. The
// connection is locked twice (the project's screenshot folder, then its
// shot list) and released for all file work.
//
// shots_meta {project_id}: array of ShotMetaRow in the order of
//   list_project_shots (rel_path); "DB.SAVE_FAILED".
// shots_meta_stream {project_id}: the same rows as events: "shots-meta-data"
//   with consecutive batches of at most 50 rows, then "shots-meta-done" with
//   the row count (also for no rows); prints
//   "[shots_meta_stream] n=N compute=D emit=D total=D" to standard output;
//   answers null after the events. "DB.READ_FAILED", and then no event.
// Failure details of both: "案件目录未记录，请先打开案件" (no case open),
// "没有打开的数据库，请先打开案件", "db 锁失败: ...", "Query returned no rows"
// (no such project), the database's text; DB.TIMEOUT and DB.TASK_PANIC from
// the frame. A missing, unreadable or foreign image file is never a failure.
//
// ShotMetaRow: {id, fileId, name, timeSecs (null when none or not finite),
// createdMs, fileExists, width, height (null when the header does not read),
// size (null when the file does not exist)}. The image is the stored
// rel_path when it has no ':' and exists, else SCREENSHOT_DIR/raw/NAME
// (both resolved against the case directory); its format is told by its
// first bytes, else by its extension.
#pragma once

#include <chrono>
#include <string>

#include "app/dispatcher.h"
#include "db/records/shot_records.h"

namespace vellicor {

// The ShotMetaRow of one shot; never fails.
json shot_image_meta(const std::string& case_dir, const std::string& screenshot_dir, const Shot& shot);

// A duration as the timing line prints it: the largest unit of s, ms, µs
// and ns that it reaches (ns for zero), the fraction to nanosecond precision
// without trailing zeros ("1.5s", "12.000001ms", "250µs", "0ns").
std::string format_duration(std::chrono::nanoseconds duration);

void register_shot_meta_commands(CommandRegistry& registry);

}  // namespace vellicor
