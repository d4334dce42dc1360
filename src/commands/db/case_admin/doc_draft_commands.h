// The document draft of a project and its history in the open case
// (db/repo/case_admin/doc_draft_repo.h). Each command runs as one task
// through the database command frame (db_frame.h: 30 s, "DB.TIMEOUT",
// "DB.TASK_PANIC"); every failure of the work is "DB.SAVE_FAILED" with its
// text, among them "没有打开的数据库，请先打开案件" for all five when no case
// is open. Models are stored and answered verbatim; nothing is written to
// disk besides the case database.
//
// doc_draft_get {project_id}: [model, revision], or null when the project
//   has no draft or the read fails.
// doc_draft_save {project_id, model, expected_revision?}: the new revision
//   (1 for a first draft, without a check; otherwise the stored revision
//   plus one). A stale expected_revision answers "DOC.CONFLICT"
//   "文档已在其它窗口修改" and changes nothing. An unknown project fails the
//   foreign key ("DB.SAVE_FAILED").
// doc_draft_snapshot {project_id, model}: files the model in the history
//   with the draft's revision (0 without a draft) and keeps the project's
//   30 newest entries; null.
// doc_draft_history {project_id}: [[id, revision, saved_ms], ...], newest
//   first.
// doc_draft_history_model {id}: the filed model, or null when there is no
//   such entry or the read fails.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_doc_draft_commands(CommandRegistry& registry);

}  // namespace vellicor
