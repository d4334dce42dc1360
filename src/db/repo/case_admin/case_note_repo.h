// Writing the free notes of the open case (case_notes). Operations take the
// connection their caller holds (with_case_db) and answer their value or a
// failure text.
#pragma once

#include <cstdint>
#include <string>

#include "db/connection.h"
#include "db/records/note_records.h"

namespace vellicor {

// "案件笔记不存在: {id}": an update named a note that is not stored.
std::string case_note_missing_text(std::int64_t id);

// Stores the note with updatedMs = now. id 0 inserts a row (caseId, date,
// author, content, createdMs = updatedMs = now) and answers the note with
// the new id. Any other id updates date, author, content and updated_ms of
// that row (caseId and createdMs are neither written nor changed in the
// answer); an id without a row changes nothing and fails with
// case_note_missing_text. Other failures: the database layer's message
// (a caseId without a case_info row fails the insert's foreign key).
DbResult<CaseNote> save_case_note(CaseConnection& conn, CaseNote note, std::int64_t now);

// Deletes the note; an id without a row is no failure.
DbStatus delete_case_note(CaseConnection& conn, std::int64_t id);

}  // namespace vellicor
