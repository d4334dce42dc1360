/*
 * Reads and changes the caption and notes of shots. The readers go through run_case_db_task and
 * name their own error code, while the writers go through run_case_repo_task, which takes no code
 * because it derives the error from the repository's failure text. A new writer that used the
 * reader's frame would report its coded failures differently.
 */
#include "commands/db/shots/shot_note_commands.h"

#include "commands/db/db_frame.h"
#include "db/repo/shots/shot_note_repo.h"
#include "db/repo/shots/note_write_repo.h"

namespace vellicor {
namespace {

// Shared by the caption getter and setter, so "no caption" looks the same in both answers: JSON
// null.
json optional_note(const std::optional<ShotNote>& note) { return note ? write_record(*note) : json(nullptr); }

Reply shot_caption_get(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    return optional_note(TRY(get_shot_caption(conn, shot_id)));
  }));
}

Reply shot_caption_set(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  const std::string body = call.str("body");
  return Reply::from(run_case_repo_task<json>(call.ctx(), [=](CaseConnection& conn) -> DbResult<json> {
    // A null here is a success too: it says the caption was removed, not that the shot is missing.
    return optional_note(TRY(set_shot_caption(conn, shot_id, body)));
  }));
}

Reply shot_note_upsert(CommandCall& call) {
  auto note = read_record<ShotNoteInput>(call.value("note"));
  // Refused before a task exists, so an unreadable note never reaches the database. The check must
  // also come before value() is taken below.
  if (!note.ok()) return call.reject_arg("note", note.error());
  return Reply::from(
      run_case_repo_task<json>(call.ctx(), [input = std::move(note).value()](CaseConnection& conn) -> DbResult<json> {
        return write_record(TRY(upsert_shot_note(conn, input)));
      }));
}

Reply shot_note_delete(CommandCall& call) {
  const std::int64_t note_id = call.i64("note_id");
  // The void frame has no row to answer; the lambda passes on only success or failure.
  return Reply::from(
      run_case_repo_task<void>(call.ctx(), [=](CaseConnection& conn) { return delete_shot_note(conn, note_id); }));
}

Reply shot_notes_list(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    return write_record_list(TRY(list_shot_notes(conn, shot_id)));
  }));
}

Reply shot_notes_all(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    // Starts as an explicit array so that a project without notes answers [] and not null, which a
    // default json value would give.
    json out = json::array();
    for (const NoteText& note : TRY(list_project_note_texts(conn, project_id))) out.push_back(note_text_json(note));
    return out;
  }));
}

}  // namespace

void register_shot_note_commands(CommandRegistry& registry) {
  registry.add("shot_caption_get", shot_caption_get);
  registry.add("shot_caption_set", shot_caption_set);
  registry.add("shot_note_upsert", shot_note_upsert);
  registry.add("shot_note_delete", shot_note_delete);
  registry.add("shot_notes_list", shot_notes_list);
  registry.add("shot_notes_all", shot_notes_all);
}

}  // namespace vellicor
