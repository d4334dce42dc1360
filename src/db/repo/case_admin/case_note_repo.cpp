#include "db/repo/case_admin/case_note_repo.h"

namespace vellicor {

std::string case_note_missing_text(std::int64_t id) { return "案件笔记不存在: " + std::to_string(id); }

DbResult<CaseNote> save_case_note(CaseConnection& conn, CaseNote note, std::int64_t now) {
  note.updated_ms = now;
  if (note.id == 0) {
    note.created_ms = now;
    TRY(conn.execute(
        "INSERT INTO case_notes (case_id,note_date,author,content,created_ms,updated_ms)\n"
        "             VALUES (?1,?2,?3,?4,?5,?6)",
        {note.case_id, note.note_date, note.author, note.content, note.created_ms, note.updated_ms}));
    note.id = conn.last_insert_rowid();
    return note;
  }
  const std::int64_t changed =
      TRY(conn.execute("UPDATE case_notes SET note_date=?2,author=?3,content=?4,updated_ms=?5 WHERE id=?1",
                       {note.id, note.note_date, note.author, note.content, note.updated_ms}));
  if (changed == 0) return err(case_note_missing_text(note.id));
  return note;
}

DbStatus delete_case_note(CaseConnection& conn, std::int64_t id) {
  TRY(conn.execute("DELETE FROM case_notes WHERE id=?1", {id}));
  return {};
}

}  // namespace vellicor
