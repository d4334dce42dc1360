/*
 * Stores and deletes case notes, each through one database task. Saving decodes the note before
 * the task starts, so an unreadable one is refused without touching the database, and answers the
 * record the repository returns.
 */
#include "commands/db/case_admin/note_commands.h"

#include "commands/db/db_frame.h"
#include "db/repo/case_admin/case_note_repo.h"

namespace vellicor {
namespace {

Reply case_save_note(CommandCall& call) {
  auto note = read_record<CaseNote>(call.value("note"));
  if (!note.ok()) return call.reject_arg("note", note.error());
  return Reply::from(run_case_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [note = std::move(note).value()](CaseConnection& conn) -> DbResult<json> {
        // The time is taken when the work runs, not when the call arrives.
        return write_record(TRY(save_case_note(conn, note, static_cast<std::int64_t>(now_ms()))));
      }));
}

Reply case_delete_note(CommandCall& call) {
  const std::int64_t note_id = call.i64("note_id");
  return Reply::from(run_case_db_task<void>(
      call.ctx(), "DB.DELETE_FAILED", [note_id](CaseConnection& conn) { return delete_case_note(conn, note_id); }));
}

}  // namespace

void register_note_commands(CommandRegistry& registry) {
  registry.add("case_save_note", case_save_note);
  registry.add("case_delete_note", case_delete_note);
}

}  // namespace vellicor
