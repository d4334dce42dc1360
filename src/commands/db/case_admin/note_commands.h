// The free notes of the open case. Each command runs as one task through the
// database command frame (db_frame.h: 30 s, "DB.TIMEOUT", "DB.TASK_PANIC");
// with no case open it fails with "没有打开的数据库，请先打开案件" under its code.
//
// case_save_note {note: CaseNote}: id 0 inserts the note (createdMs =
//   updatedMs = now) and answers it with its new id; any other id updates
//   date, author, content and the update time of that note and answers the
//   note as sent with the new updatedMs. "DB.SAVE_FAILED" with the
//   database's message (a new note's unknown caseId fails the foreign key),
//   or "案件笔记不存在: {id}" when no note has the id (nothing is stored).
// case_delete_note {note_id}: deletes the note; null, also when none has the
//   id. "DB.DELETE_FAILED" with the database's message.
// An unreadable note is refused with the channel's invalid-arguments text.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_note_commands(CommandRegistry& registry);

}  // namespace vellicor
