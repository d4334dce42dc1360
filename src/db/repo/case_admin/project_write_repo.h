// Writing the projects of the open case: the whole-row save, the
// field-by-field patch, and the reads and the row deletion that removing a
// project needs. Every operation takes the connection its caller holds
// (with_case_db), runs single statements without a transaction of its own,
// and answers its value or the database layer's message. Folders are taken
// as already stored (case-relative where they lie in the case).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/project_records.h"

namespace vellicor {

// Inserts the project, or replaces every column but id and created_ms of the
// row with its id; created_ms (on insert) and updated_ms take `now`. The
// four JSON values are written as compact JSON text; videos, createdMs and
// updatedMs of the record are not written.
DbStatus upsert_project(CaseConnection& conn, const Project& project, std::int64_t now);

// Writes the fields the patch gives (absent ones keep their column) and
// always sets updated_ms to `now`; answers the number of rows changed (0 for
// an unknown id).
DbResult<std::int64_t> patch_project(CaseConnection& conn, const std::string& project_id, const ProjectPatch& patch,
                                     std::int64_t now);

// The stored work_dir of the project; an unknown id fails with the
// statement layer's no-row text.
DbResult<std::string> project_work_dir(CaseConnection& conn, const std::string& project_id);

// The non-empty in_case_file_name of every video file of the project, in the
// order SQLite returns them.
DbResult<std::vector<std::string>> project_copy_names(CaseConnection& conn, const std::string& project_id);

// Deletes the project row; the schema's cascades remove its videos, files,
// shots, watermark overrides, templates and document draft.
DbStatus delete_project_row(CaseConnection& conn, const std::string& project_id);

}  // namespace vellicor
