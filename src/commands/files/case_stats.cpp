/*
 * Gathers the counts of a case from two independent sources, its database and its folder tree, so
 * a failure in the first still leaves the exports counted.
 */
#include "commands/files/case_stats.h"

#include <sys/stat.h>

#include "commands/files/case_writes.h"
#include "db/case_db_openers.h"
#include "db/case_db_path.h"
#include "fs/path_safety.h"

namespace vellicor {

namespace {

// Turns a failed query into 0, so one failing statement does not affect the other counts.
std::int64_t count_of(CaseConnection& conn, const char* sql) {
  auto count = conn.query_row<std::int64_t>(sql, {}, read_value<std::int64_t>);
  return count.ok() ? count.value() : 0;
}

}  // namespace

json case_stats(const std::string& case_dir, const std::optional<std::filesystem::path>& app_data) {
  std::int64_t videos = 0, shots = 0, tags = 0;
  if (has_nul_byte(case_dir)) return json{{"videos", 0}, {"shots", 0}, {"tags", 0}, {"exports", 0}};
  std::filesystem::path db = case_db_path(case_dir);
  struct stat st {};
  // Without a regular file at the path, no open is attempted and the three counts stay 0.
  if (::stat(db.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    auto conn = open_case_db(db, CaseDbAccess::ReadOnly, app_data);
    if (conn.ok()) {
      videos = count_of(*conn.value(), "SELECT COUNT(*) FROM videos");
      shots = count_of(*conn.value(), "SELECT COUNT(*) FROM shots");
      // Counts tags in use, not links: links to tags 1, 1 and 2 give 2.
      tags = count_of(*conn.value(), "SELECT COUNT(DISTINCT tag_id) FROM shot_tag_links");
    }
  }
  std::uint64_t exports = 0;
  // A mutable budget passed by reference, so all levels of the walk draw on the same number.
  std::uint64_t entries_left = kMaxStatsEntries;
  count_exported_docs(case_dir, 0, exports, entries_left);
  return json{{"videos", videos}, {"shots", shots}, {"tags", tags}, {"exports", exports}};
}

}  // namespace vellicor
