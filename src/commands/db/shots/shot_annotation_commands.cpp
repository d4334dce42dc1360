/*
 * Saves and reads the annotations of shots. The handlers take their arguments out of the call
 * first and then run a repository function in a database task, with copies captured by value.
 * Saving goes through run_case_repo_task, which is given no error code here, while the three reads
 * name "DB.READ_FAILED" themselves. Single annotations are turned into JSON by write_record; the
 * project-wide lists are built or converted directly.
 */
#include "commands/db/shots/shot_annotation_commands.h"

#include "commands/db/db_frame.h"
#include "db/repo/shots/shot_note_repo.h"
#include "db/repo/shots/annotation_repo.h"

namespace vellicor {
namespace {

Reply shot_annotation_save(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  // Taken as raw JSON without a check of its shape here; save_shot_annotation receives it as the
  // caller sent it.
  const json items = call.value("items");
  return Reply::from(run_case_repo_task<json>(call.ctx(), [=](CaseConnection& conn) -> DbResult<json> {
    return write_record(TRY(save_shot_annotation(conn, shot_id, items)));
  }));
}

Reply shot_annotation_get(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    return write_record(TRY(get_shot_annotation(conn, shot_id)));
  }));
}

Reply shot_annotations_all(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    // Starting from an explicit array makes a project without annotations answer [] and not null,
    // which is what a default json value would give.
    json out = json::array();
    // The reference is not const so that items can be moved into the reply instead of copied; the
    // list is a temporary that nothing reads afterwards.
    for (auto& [shot_id, items] : TRY(list_project_annotations(conn, project_id)))
      out.push_back(json{{"shotId", shot_id}, {"items", std::move(items)}});
    return out;
  }));
}

Reply shot_annotated_ids(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    return json(TRY(list_annotated_shot_ids(conn, project_id)));
  }));
}

}  // namespace

void register_shot_annotation_commands(CommandRegistry& registry) {
  registry.add("shot_annotation_save", shot_annotation_save);
  registry.add("shot_annotation_get", shot_annotation_get);
  registry.add("shot_annotations_all", shot_annotations_all);
  registry.add("shot_annotated_ids", shot_annotated_ids);
}

}  // namespace vellicor
