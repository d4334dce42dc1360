/*
 * Keeps one current draft per project and a separate trail of filed models. A save reads the
 * stored revision, compares it with the one the caller expects and writes the next number; a
 * snapshot reads the same revision only to label its history entry. Both go through draft_revision
 * but treat a failed read differently.
 */
#include "db/repo/case_admin/doc_draft_repo.h"

#include "db/repo/row_readers.h"

namespace vellicor {
namespace {

DbResult<std::optional<std::int64_t>> draft_revision(CaseConnection& conn, const std::string& project_id) {
  return conn.query_optional<std::int64_t>("SELECT revision FROM document_drafts WHERE project_id=?1", {project_id},
                                           read_value<std::int64_t>);
}

}  // namespace

DbResult<std::optional<DocDraft>> get_doc_draft(CaseConnection& conn, const std::string& project_id) {
  // Column order, the type list and the member order of DocDraft go together: model first, then
  // revision.
  return conn.query_optional<DocDraft>("SELECT model, revision FROM document_drafts WHERE project_id=?1", {project_id},
                                       read_struct<DocDraft, std::string, std::int64_t>);
}

DbResult<std::int64_t> save_doc_draft(CaseConnection& conn, const std::string& project_id, const std::string& model,
                                      std::optional<std::int64_t> expected_revision, std::int64_t now) {
  const std::optional<std::int64_t> stored = TRY(draft_revision(conn, project_id));
  if (stored && expected_revision && *expected_revision != *stored) return err(std::string(kDocConflictText));
  // With revision 4 stored, an expected 4 or no expected value leads to 5, while an expected 3 has
  // already failed above.
  const std::int64_t revision = stored ? *stored + 1 : 1;
  TRY(
      conn.execute("INSERT INTO document_drafts (project_id, model, schema_version, revision, updated_ms)\n"
                   "         VALUES (?1, ?2, 1, ?3, ?4)\n"
                   "         ON CONFLICT(project_id) DO UPDATE SET\n"
                   "           model=excluded.model, revision=excluded.revision, updated_ms=excluded.updated_ms",
                   {project_id, model, revision, now}));
  return revision;
}

DbStatus snapshot_doc_draft(CaseConnection& conn, const std::string& project_id, const std::string& model,
                            std::int64_t now) {
  auto stored = draft_revision(conn, project_id);
  // TRY is left out so that a failed read does not stop the snapshot; 0 stays distinct from saved
  // revisions, which start at 1.
  const std::int64_t revision = stored.ok() && stored.value() ? *stored.value() : 0;
  TRY(conn.execute("INSERT INTO document_draft_history (project_id, revision, model, saved_ms) VALUES (?1,?2,?3,?4)",
                   {project_id, revision, model, now}));
  // Trimming after the insert counts the new entry too: 30 stored entries become 31, and the one
  // with the lowest saved_ms goes.
  TRY(conn.execute(
      "DELETE FROM document_draft_history WHERE project_id=?1 AND id NOT IN (\n"
      "           SELECT id FROM document_draft_history WHERE project_id=?1 ORDER BY saved_ms DESC LIMIT " +
          std::to_string(kDocHistoryKept) + "\n         )",
      {project_id}));
  return {};
}

DbResult<std::vector<DocHistoryEntry>> list_doc_history(CaseConnection& conn, const std::string& project_id) {
  // All three columns are integers, so a changed order here would still compile and silently swap
  // meanings.
  return conn.query<DocHistoryEntry>(
      "SELECT id, revision, saved_ms FROM document_draft_history\n"
      "              WHERE project_id=?1 ORDER BY saved_ms DESC",
      {project_id}, int_triple_from_row);
}

DbResult<std::optional<std::string>> doc_history_model(CaseConnection& conn, std::int64_t id) {
  return conn.query_optional<std::string>("SELECT model FROM document_draft_history WHERE id=?1", {id},
                                          read_value<std::string>);
}

}  // namespace vellicor
