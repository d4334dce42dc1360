// The commands that open and close a case and read or write its profile and
// metadata. Each runs as one task; database work goes through the database
// command frame (db_frame.h: 30 s, "DB.TIMEOUT", "DB.TASK_PANIC").
//
// case_open {path}: makes the folder the open case (db/case_open.h) and
//   answers its CaseSnapshot (db/repo/case_snapshot.h) with the keys "case",
//   "projects", "watermarks", "projectWatermarks", "watermarkTemplates",
//   "notes". The default case name is the last name component of path, or
//   "案件" when it has none. Failures: "DB.OPEN_FAILED" with the failing
//   step's text, among them "已有打开的数据库，请先关闭"; a failed snapshot
//   leaves the case open. Once the database is open the folder becomes an
//   allowed root of the media server (it stays one after closing). On disk: CASE/_database/case.db with its WAL
//   companions, legacy screenshot folders renamed, healed video rows.
// case_close {}: checkpoints the journal (truncating the -wal file), closes
//   the connection and forgets the folder; null. Closing with nothing open
//   succeeds. Failure: "DB.CLOSE_FAILED" "db 锁失败: ..." for a poisoned lock.
// case_dir_get {}: the open case's folder exactly as case_open received it;
//   "DB.NOT_OPEN" "案件目录未记录，请先打开案件" when none is open.
// case_meta_get {key}: the stored value or null; "DB.READ_FAILED".
// case_meta_set {key, value}: stores the value (one row per key); null;
//   "DB.SAVE_FAILED".
// case_save_info {info: CaseInfo}: updates the profile row with info.id,
//   inserting it when there is none, with updatedMs = now; answers the record
//   as stored; "DB.SAVE_FAILED". An unreadable info is refused with the
//   channel's invalid-arguments text.
// Database commands with no case open fail with "没有打开的数据库，请先打开案件"
// under their code.
#pragma once

#include <string>

#include "app/dispatcher.h"

namespace vellicor {

// The name a new profile takes: the last name component of the case folder
// as valid UTF-8, or "案件".
std::string default_case_name(const std::string& path);

void register_case_commands(CommandRegistry& registry);

}  // namespace vellicor
