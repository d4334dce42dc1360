/*
 * Turns edits of captions and notes into statements on shot_notes, where both live side by side
 * and are told apart by kind. Each body is trimmed first; an empty one deletes a caption but is
 * refused for a note. After a write the row is read again through shot_note_repo, so the caller
 * gets what the table holds and not an echo of the input.
 */
#include "db/repo/shots/note_write_repo.h"

#include "db/records/record_columns.h"
#include "db/repo/repo_error.h"
#include "db/repo/row_readers.h"
#include "db/repo/shots/shot_repo.h"
#include "text/white_space.h"

namespace vellicor {
namespace {

const std::string kNoteSelect = "SELECT " + select_list<ShotNote>() + " FROM shot_notes";

std::string note_missing(std::int64_t id) { return repo_err("NOTE.NOT_FOUND", "备注不存在：" + std::to_string(id)); }

}  // namespace

DbResult<std::optional<ShotNote>> set_shot_caption(CaseConnection& conn, std::int64_t shot_id,
                                                   const std::string& body) {
  // Checked before the body is looked at, so clearing the caption of a missing shot is an error
  // too.
  TRY(ensure_shot_exists(conn, shot_id));
  const std::string trimmed(trim_white_space(body));
  if (trimmed.empty()) {
    // Deleting no row is fine here, so clearing a caption twice gives the same answer.
    TRY(conn.execute("DELETE FROM shot_notes WHERE shot_id=?1 AND kind='caption'", {shot_id}));
    return std::optional<ShotNote>{};
  }
  // The conflict target relies on a unique index on shot_id that covers the captions; without one
  // SQLite rejects the statement. Its WHERE keeps notes of the same shot out of the conflict.
  TRY(
      conn.execute("INSERT INTO shot_notes (shot_id,kind,purpose,body,author,created_ms,updated_ms) "
                   "VALUES (?1,'caption','evidence',?2,'',?3,?3) ON CONFLICT(shot_id) WHERE kind='caption' "
                   "DO UPDATE SET body=excluded.body, updated_ms=excluded.updated_ms",
                   {shot_id, trimmed, static_cast<std::int64_t>(now_ms())}));
  return get_shot_caption(conn, shot_id);
}

DbResult<ShotNote> upsert_shot_note(CaseConnection& conn, const ShotNoteInput& input) {
  const std::string body(trim_white_space(input.body));
  if (body.empty()) return err(repo_err_str("NOTE.NOT_FOUND", "备注内容不能为空"));
  const std::int64_t now = static_cast<std::int64_t>(now_ms());
  // On an update an absent author does not keep the stored one: the fallback replaces it.
  const std::string author = input.author.value_or("");
  // With an id, input.shot_id is not read, so a note cannot move to another shot this way.
  if (input.id) {
    const std::string purpose = TRY(validate_note_purpose(input.purpose));
    // Zero rows means that the id is unknown or belongs to a caption; both give the same error.
    if (TRY(conn.execute(
            "UPDATE shot_notes SET body=?2, author=?3, purpose=?4, updated_ms=?5 WHERE id=?1 AND kind='note'",
            {*input.id, body, author, purpose, now})) == 0)
      return err(note_missing(*input.id));
    return get_shot_note(conn, *input.id);
  }
  TRY(ensure_shot_exists(conn, input.shot_id));
  const std::string purpose = TRY(validate_note_purpose(input.purpose));
  // Without an id, shot and purpose together pick the note: a second "demo" text for shot 7
  // overwrites the first instead of adding a row.
  auto existing =
      conn.query_optional<std::int64_t>("SELECT id FROM shot_notes WHERE shot_id=?1 AND kind='note' AND purpose=?2",
                                        {input.shot_id, purpose}, id_from_row);
  if (existing.ok() && existing.value()) {
    const std::int64_t id = *existing.value();
    TRY(conn.execute("UPDATE shot_notes SET body=?2, author=?3, updated_ms=?4 WHERE id=?1", {id, body, author, now}));
    return get_shot_note(conn, id);
  }
  TRY(
      conn.execute("INSERT INTO shot_notes (shot_id,kind,purpose,body,author,created_ms,updated_ms) "
                   "VALUES (?1,'note',?2,?3,?4,?5,?5)",
                   {input.shot_id, purpose, body, author, now}));
  // Has to follow the insert directly, since another insert on this connection would change the
  // value.
  return get_shot_note(conn, conn.last_insert_rowid());
}

DbStatus delete_shot_note(CaseConnection& conn, std::int64_t note_id) {
  if (TRY(conn.execute("DELETE FROM shot_notes WHERE id=?1 AND kind='note'", {note_id})) == 0)
    return err(note_missing(note_id));
  return {};
}

DbResult<std::vector<ShotNote>> list_shot_notes(CaseConnection& conn, std::int64_t shot_id) {
  // The id settles the order of notes created in the same millisecond.
  return conn.query<ShotNote>(kNoteSelect + " WHERE shot_id=?1 AND kind='note' ORDER BY created_ms, id", {shot_id},
                              record_from_row<ShotNote>);
}

DbResult<std::vector<NoteText>> list_project_note_texts(CaseConnection& conn, const std::string& project_id) {
  // The columns must keep the order of the NoteText tuple, which note_text_from_row fills by
  // position.
  return conn.query<NoteText>(
      "SELECT n.shot_id, n.kind, COALESCE(n.purpose,''), n.body FROM shot_notes n JOIN shots s ON s.id = n.shot_id "
      "JOIN video_files vf ON vf.id = s.file_id JOIN videos v ON v.id = vf.video_id WHERE v.project_id = ?1 "
      "ORDER BY s.time_secs, s.id, n.created_ms",
      {project_id}, note_text_from_row);
}

json note_text_json(const NoteText& note) {
  const auto& [shot_id, kind, purpose, body] = note;
  json out = json::object();
  out["shotId"] = shot_id;
  out["kind"] = kind;
  out["purpose"] = purpose;
  out["body"] = body;
  return out;
}

}  // namespace vellicor
