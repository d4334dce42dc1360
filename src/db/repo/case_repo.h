// The case-level rows of the open case: the profile (case_info), the meta
// key/value table, the case watermarks, the projects' watermark overrides and
// templates, and the case notes. Every operation takes the connection that
// its caller holds (with_case_db) and answers its value or the database
// layer's message; none starts a transaction of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/note_records.h"
#include "db/records/project_records.h"

namespace vellicor {

// The first case_info row; nothing when the table has none.
DbResult<std::optional<CaseInfo>> load_case_info(CaseConnection& conn);

// Inserts all 22 columns of info unless a row with its id exists (then
// nothing changes and no failure is raised).
DbStatus ensure_case_info(CaseConnection& conn, const CaseInfo& info);

// The profile row written when a case has none: id "case-1", the given name,
// every other text empty, no copies, no active project, both times `now`.
CaseInfo default_case_info(std::string name, std::int64_t now);

// Updates every column of the row with info.id but id and created_ms;
// answers the number of rows changed (0 when no row has that id).
DbResult<std::int64_t> update_case_info(CaseConnection& conn, const CaseInfo& info);

// The value stored under key; nothing when the key has no row.
DbResult<std::optional<std::string>> meta_get(CaseConnection& conn, const std::string& key);
// Inserts the row, or replaces the value of an existing key.
DbStatus meta_set(CaseConnection& conn, const std::string& key, const std::string& value);

// The case's watermarks by sort_seq, then id.
DbResult<std::vector<Watermark>> list_case_watermarks(CaseConnection& conn, const std::string& case_id);
// A project's overrides by watermark_id.
DbResult<std::vector<ProjectWatermark>> list_project_watermarks(CaseConnection& conn, const std::string& project_id);
// A project's templates by sort_seq, then id.
DbResult<std::vector<WatermarkTemplate>> list_watermark_templates(CaseConnection& conn, const std::string& project_id);
// The case's notes, highest id first.
DbResult<std::vector<CaseNote>> list_case_notes(CaseConnection& conn, const std::string& case_id);

}  // namespace vellicor
