// Captions and notes of shots (shot_notes): the writes and the list reads of
// the caption and note commands. Bodies are stored trimmed of Unicode
// White_Space; every statement commits by itself. Failures are coded texts
// (repo_error.h) as listed, or the database layer's message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/shot_records.h"
#include "db/repo/shots/shot_note_repo.h"

namespace vellicor {

// Checks the shot ("SHOT.NOT_FOUND|截图不存在：ID"), then stores the trimmed
// body as its caption (kind "caption", purpose "evidence"; an existing
// caption keeps its id, author and created_ms) and answers it; an empty
// trimmed body deletes the caption and answers nothing.
DbResult<std::optional<ShotNote>> set_shot_caption(CaseConnection& conn, std::int64_t shot_id, const std::string& body);

// An empty trimmed body fails first with "NOTE.NOT_FOUND|备注内容不能为空".
// With an id: updates that note (kind "note" only; else
// "NOTE.NOT_FOUND|备注不存在：ID") with body, author and purpose. Without: checks
// the shot, then updates the shot's note of the purpose or inserts one. A bad
// purpose fails with validate_note_purpose's text. Answers the stored note.
DbResult<ShotNote> upsert_shot_note(CaseConnection& conn, const ShotNoteInput& input);

// Deletes the note (kind "note" only); "NOTE.NOT_FOUND|备注不存在：ID" when none.
DbStatus delete_shot_note(CaseConnection& conn, std::int64_t note_id);

// The shot's notes (never its caption) by created_ms, then id.
DbResult<std::vector<ShotNote>> list_shot_notes(CaseConnection& conn, std::int64_t shot_id);

// Every caption and note of the project's shots: by the shot's time_secs,
// shot id, then the row's created_ms.
DbResult<std::vector<NoteText>> list_project_note_texts(CaseConnection& conn, const std::string& project_id);

// JSON {shotId, kind, purpose, body}.
json note_text_json(const NoteText& note);

}  // namespace vellicor
