/*
 * Attaches dictionary tags to shots, detaches them and reads the links back. Setting tags or the
 * primary tag concerns one shot and answers its resulting tag set, while apply and clear take
 * lists of shots and answer counts. The writers share run_case_repo_task, which keeps the
 * repository's tag codes apart from other failures; the map is a plain read under a fixed code.
 */
#include "commands/db/shots/shot_tag_commands.h"

#include "commands/db/db_frame.h"
#include "db/repo/shots/shot_tag_repo.h"

namespace vellicor {
namespace {

Reply shot_tags_set(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  const std::vector<std::int64_t> tag_ids = call.i64_list("tag_ids");
  // Stays empty when the caller names no primary tag; set_shot_tags then has to settle the primary
  // itself.
  const std::optional<std::int64_t> primary = call.opt_i64("primary_tag_id");
  return Reply::from(run_case_repo_task<json>(call.ctx(), [=](CaseConnection& conn) -> DbResult<json> {
    // The answer is the set the repository returns, not the ids sent, so a caller should show this
    // one.
    return write_record(TRY(set_shot_tags(conn, shot_id, tag_ids, primary)));
  }));
}

Reply shot_tags_primary(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  const std::int64_t tag_id = call.i64("tag_id");
  return Reply::from(run_case_repo_task<json>(call.ctx(), [=](CaseConnection& conn) -> DbResult<json> {
    return write_record(TRY(set_primary_shot_tag(conn, shot_id, tag_id)));
  }));
}

Reply shot_tags_apply(CommandCall& call) {
  const std::vector<std::int64_t> shots = call.i64_list("shot_ids");
  const std::vector<std::int64_t> add = call.i64_list("add_tag_ids");
  const std::vector<std::int64_t> remove = call.i64_list("remove_tag_ids");
  return Reply::from(run_case_repo_task<json>(call.ctx(), [=](CaseConnection& conn) -> DbResult<json> {
    // All shots and both tag lists go down in a single repository call, so that the change
    // succeeds or fails as a whole; a loop over shots here would lose that.
    const ShotTagApplyResult r = TRY(apply_shot_tags(conn, shots, add, remove));
    return json{{"added", r.added}, {"removed", r.removed}, {"skipped", r.skipped}, {"repinned", r.repinned}};
  }));
}

Reply shot_tags_clear(CommandCall& call) {
  const std::vector<std::int64_t> shots = call.i64_list("shot_ids");
  return Reply::from(run_case_repo_task<json>(call.ctx(), [=](CaseConnection& conn) -> DbResult<json> {
    const std::int64_t cleared = TRY(clear_shot_tags(conn, shots));
    // clear_shot_tags yields one count only; the constant 0 gives the answer the same repinned key
    // that shot_tags_apply has.
    return json{{"cleared", cleared}, {"repinned", 0}};
  }));
}

Reply shot_tags_map(CommandCall& call) {
  const std::vector<std::string> projects = call.str_list("project_ids");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    // The inner braces form a key and value pair, so the list arrives inside an object under
    // "links".
    return json{{"links", write_record_list(TRY(shot_tag_map(conn, projects)))}};
  }));
}

}  // namespace

void register_shot_tag_commands(CommandRegistry& registry) {
  registry.add("shot_tags_set", shot_tags_set);
  registry.add("shot_tags_primary", shot_tags_primary);
  registry.add("shot_tags_apply", shot_tags_apply);
  registry.add("shot_tags_clear", shot_tags_clear);
  registry.add("shot_tags_map", shot_tags_map);
}

}  // namespace vellicor
