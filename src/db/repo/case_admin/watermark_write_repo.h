// Replacing the watermark lists of the open case as the page edited them:
// the case's watermarks, a project's overrides of them and a project's
// templates. Each replacement runs in one "BEGIN DEFERRED" transaction on
// the connection its caller holds (with_case_db) and is committed before it
// answers; any failing statement, COMMIT included, rolls everything back,
// leaves the stored list unchanged and answers the database layer's message.
// The owner of every written row is the owner argument and every time stamp
// is `now`; the items' own caseId, projectId, createdMs and updatedMs are not
// written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/note_records.h"

namespace vellicor {

// Deletes the case's watermarks whose id is not among the items' ids of 1 or
// more (all of them when there are none); then, in item order, an item with
// an id of 1 or more updates the case's row of that id (all fields but case
// and creation time) or, when the case has no such row, is inserted under
// the id if no row at all has it, else with a new id: a row of another case
// is never changed. An item with a lower id is inserted with a new id.
// Inserted rows get created_ms = now. A case_id without a case_info row
// fails the first insert (foreign key).
DbStatus replace_case_watermarks(CaseConnection& conn, const std::string& case_id, const std::vector<Watermark>& items,
                                 std::int64_t now);

// Deletes all of the project's overrides and inserts one row per item
// (updated_ms = now; absent fields NULL). A repeated watermarkId, an unknown
// watermark or an unknown project fails its insert.
DbStatus replace_project_watermarks(CaseConnection& conn, const std::string& project_id,
                                    const std::vector<ProjectWatermark>& overrides, std::int64_t now);

// As replace_case_watermarks, on the project's templates: an id that
// belongs to another project's template never changes that template.
DbStatus replace_watermark_templates(CaseConnection& conn, const std::string& project_id,
                                     const std::vector<WatermarkTemplate>& templates, std::int64_t now);

}  // namespace vellicor
