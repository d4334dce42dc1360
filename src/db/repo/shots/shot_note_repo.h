// Captions, notes and annotation documents of shots (tables shot_notes and
// shot_annotations): reads and the purpose rule. Each operation takes the
// connection its caller holds; failures are the database layer's message
// unless a coded text (repo_error.h) is given below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

// The shot's caption; nothing when it has none.
DbResult<std::optional<ShotNote>> get_shot_caption(CaseConnection& conn, std::int64_t shot_id);

// The note (or caption) with the id; "NOTE.NOT_FOUND|备注不存在" when none.
DbResult<ShotNote> get_shot_note(CaseConnection& conn, std::int64_t note_id);

// No purpose gives "internal"; "evidence", "cross", "demo" and "internal"
// (byte for byte) are answered as given; any other text fails with
// "NOTE.BAD_PURPOSE|未知的备注去处：TEXT（只允许 evidence/cross/demo/internal）".
DbResult<std::string> validate_note_purpose(const std::optional<std::string>& purpose);

// The shot's annotation document: no row gives version 1, no items and
// updatedMs 0. A stored object gives its "v" when that is a JSON integer in
// the signed 64-bit range (else 1) and its "items" whatever their kind (an
// empty array when absent); stored text that is not JSON, or JSON that is
// not an object, gives version 1 and no items.
DbResult<ShotAnnotation> get_shot_annotation(CaseConnection& conn, std::int64_t shot_id);

// A row (shot id, stored document) with the document turned into its items:
// a JSON array is the items; an object gives its "items" (an empty array when
// absent); anything else, unparsable text included, an empty array.
DbResult<std::pair<std::int64_t, json>> annotation_items_from_row(const Row& row);

// A row (shot id, kind, purpose, body).
using NoteText = std::tuple<std::int64_t, std::string, std::string, std::string>;
DbResult<NoteText> note_text_from_row(const Row& row);

}  // namespace vellicor
