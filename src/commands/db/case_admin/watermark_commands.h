// The watermark lists of the open case, each replaced whole by the list the
// page edited and answered as stored afterwards. Each command runs as one
// task through the database command frame (db_frame.h: 30 s, "DB.TIMEOUT",
// "DB.TASK_PANIC"); the list is written in one transaction
// (db/repo/case_admin/watermark_write_repo.h) and read back while the
// connection is still held. Every failure is "DB.SAVE_FAILED" with its text
// ("没有打开的数据库，请先打开案件", or the database's message: an unknown
// owner, a repeated or unknown watermarkId) and leaves the stored list
// unchanged; a failure of the read-back leaves the new list committed.
//
// case_save_watermarks {case_id, items: [Watermark]}: the case's watermarks
//   by sortSeq, then id.
// project_save_watermarks {project_id, overrides: [ProjectWatermark]}: the
//   project's overrides by watermarkId.
// project_save_watermark_templates {project_id, templates:
//   [WatermarkTemplate]}: the project's templates by sortSeq, then id.
// A list that does not read (not an array, or a faulty item) is refused
// with the channel's invalid-arguments text and nothing is stored.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_watermark_commands(CommandRegistry& registry);

}  // namespace vellicor
