/*
 * Saves and deletes single case notes: the record is turned into a column list, and its id decides
 * between insert and update.
 */
#include "db/repo/case_admin/case_note_repo.h"

#include "db/records/column_values.h"

namespace vellicor {

std::string case_note_missing_text(std::int64_t id) { return "案件笔记不存在: " + std::to_string(id); }

DbResult<CaseNote> save_case_note(CaseConnection& conn, CaseNote note, std::int64_t now) {
  note.updated_ms = now;
  if (note.id == 0) {
    note.created_ms = now;
    TRY(conn.execute(ColumnValues(note).without({"id"}).insert("INSERT INTO case_notes")));
    // The connection reports the rowid of its latest successful insert, so this has to be read
    // before anything else inserts on it.
    note.id = conn.last_insert_rowid();
    return note;
  }
  // A note stays with its case and keeps its creation stamp.
  const std::int64_t changed = TRY(conn.execute(
      ColumnValues(note).without({"id", "case_id", "created_ms"}).update("case_notes", "id=?1", {note.id})));
  if (changed == 0) return err(case_note_missing_text(note.id));
  return note;
}

DbStatus delete_case_note(CaseConnection& conn, std::int64_t id) {
  TRY(conn.execute("DELETE FROM case_notes WHERE id=?1", {id}));
  return {};
}

}  // namespace vellicor
