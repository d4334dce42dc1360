/*
 * Reads, saves and files document drafts of the open case, each handler running one repository
 * call inside a database task. The two handlers that fetch a model turn a failed read into null,
 * while saving, filing and listing pass the failure on. Saving also inspects the finished result
 * to give a revision conflict its own code.
 */
#include "commands/db/case_admin/doc_draft_commands.h"

#include "commands/db/db_frame.h"
#include "db/repo/case_admin/doc_draft_repo.h"

namespace vellicor {
namespace {

// Shared by the reading handlers too, so the code alone does not tell a failed read from a failed
// write.
constexpr const char* kCode = "DB.SAVE_FAILED";

Reply doc_draft_get(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), kCode, [project_id](CaseConnection& conn) -> DbResult<json> {
    auto draft = get_doc_draft(conn, project_id);
    // A failed read ends here as a successful null, so only failures raised outside this lambda,
    // such as no open case, reach the caller as errors.
    if (!draft.ok() || !draft.value()) return json(nullptr);
    return json::array({draft.value()->model, draft.value()->revision});
  }));
}

Reply doc_draft_save(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  const std::string model = call.str("model");
  // An absent argument stays empty and is passed on that way, distinct from an expected revision
  // of 0.
  const std::optional<std::int64_t> expected = call.opt_i64("expected_revision");
  Result<json> saved =
      run_case_db_task<json>(call.ctx(), kCode, [project_id, model, expected](CaseConnection& conn) -> DbResult<json> {
        return json(TRY(save_doc_draft(conn, project_id, model, expected, static_cast<std::int64_t>(now_ms()))));
      });
  // The work reports failures as text without a code, so a conflict is recognised by
  // kDocConflictText anywhere in the detail. If the repository's message stopped containing that
  // text, conflicts would come out as "DB.SAVE_FAILED".
  if (!saved.ok() && saved.error().detail.find(kDocConflictText) != std::string::npos)
    return Reply::fail(app_error_new("DOC.CONFLICT", "文档已在其它窗口修改"));
  return Reply::from(std::move(saved));
}

Reply doc_draft_snapshot(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  const std::string model = call.str("model");
  return Reply::from(run_case_db_task<void>(call.ctx(), kCode, [project_id, model](CaseConnection& conn) {
    return snapshot_doc_draft(conn, project_id, model, static_cast<std::int64_t>(now_ms()));
  }));
}

Reply doc_draft_history(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), kCode, [project_id](CaseConnection& conn) -> DbResult<json> {
    // Starting from an array makes an empty history answer [] and not null.
    json out = json::array();
    for (const auto& [id, revision, saved_ms] : TRY(list_doc_history(conn, project_id)))
      out.push_back(json::array({id, revision, saved_ms}));
    return out;
  }));
}

Reply doc_draft_history_model(CommandCall& call) {
  const std::int64_t id = call.i64("id");
  return Reply::from(run_case_db_task<json>(call.ctx(), kCode, [id](CaseConnection& conn) -> DbResult<json> {
    auto model = doc_history_model(conn, id);
    if (!model.ok() || !model.value()) return json(nullptr);
    return json(*model.value());
  }));
}

}  // namespace

void register_doc_draft_commands(CommandRegistry& registry) {
  registry.add("doc_draft_get", doc_draft_get);
  registry.add("doc_draft_save", doc_draft_save);
  registry.add("doc_draft_snapshot", doc_draft_snapshot);
  registry.add("doc_draft_history", doc_draft_history);
  registry.add("doc_draft_history_model", doc_draft_history_model);
}

}  // namespace vellicor
