// The snapshot that opening a case answers, and the repairs of an older case
// made on the way.
#pragma once

#include <string>

#include "db/connection.h"
#include "db/records/note_records.h"
#include "db/with_case_db.h"

namespace vellicor {

inline constexpr const char* kCaseNotInitialised = "案件数据未初始化";

// Under with_case_db (no queue instant; its failure texts pass through),
// without a transaction, in this order:
//   1. a database without a case_info row gets default_case_info(default_name);
//   2. migrate_screenshot_layout;
//   3. heal_video_paths (MissingOnly); its failure is ignored, a count above
//      zero is reported on the standard error stream;
//   4. the profile is read again (no row: "案件数据未初始化");
//   5. every project with its videos and files; the case watermarks; each
//      project's overrides and templates, concatenated in project order; the
//      case notes, highest id first;
//   6. the project folders are resolved against case_dir.
// Any failure of steps 1, 2, 4 and 5 answers its text; what was done before
// it stays done.
DbResult<CaseSnapshot> load_case_snapshot(const DbHandles& db, const std::string& default_name,
                                          const std::string& case_dir);

// Steps 1 to 6 on a connection the caller holds.
DbResult<CaseSnapshot> load_case_snapshot_on(CaseConnection& conn, const std::string& default_name,
                                             const std::string& case_dir);

}  // namespace vellicor
