// Writes of single shot rows of the open case (table shots): the upsert of a
// captured shot, the field setters and the removal by path. Each operation
// takes the connection its caller holds; every statement commits by itself.
// Failures are the database layer's message unless a text is given below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

// Inserts the shot under shot.rel_path (used as given) or, when a row has
// that path, updates its file, name, time, thumbnail, voice, layout and
// watermark state; id, created_ms, featured and the focus fields of an
// existing row stay. A new row's created_ms is shot.created_ms when above 0,
// else now; updated_ms is now either way. Answers the row as
// get_shot_by_rel_path reads it.
DbResult<Shot> upsert_shot(CaseConnection& conn, const Shot& shot, std::int64_t now);

// The setters by id answer "SHOT.NOT_FOUND" (no bar, no message) when no
// row has the id.
DbStatus set_shot_focus(CaseConnection& conn, std::int64_t shot_id, const std::string& purpose,
                        const std::string& note);
DbStatus set_shot_featured(CaseConnection& conn, std::int64_t shot_id, bool featured);

// The setters by path store their values as given (absent as NULL) and
// answer the shot re-read by get_shot_by_rel_path, whose text
// "截图点位 {path} 不存在: ..." reports a path that no shot has.
DbResult<Shot> set_shot_voice(CaseConnection& conn, const std::string& rel_path,
                              const std::optional<std::string>& voice_rel_path, std::optional<std::int64_t> voice_ms);
// The two values are stored as their compact JSON texts.
DbResult<Shot> set_shot_watermarks(CaseConnection& conn, const std::string& rel_path,
                                   const std::optional<json>& wm_fixed, const std::optional<json>& wm_applied);

// Deletes the shot stored under rel_path, if any, with its tag links,
// caption, notes and annotation (cascades). Touches no file.
DbStatus remove_shot_by_rel_path(CaseConnection& conn, const std::string& rel_path);

}  // namespace vellicor
