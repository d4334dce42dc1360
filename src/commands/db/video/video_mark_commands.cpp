/*
 * Each of these handlers copies its arguments out of the call, then passes a closure to a case
 * database task, which supplies the open case's connection; Reply::from turns the task's result
 * into the answer. The two lists answer rows as arrays without field names, so the order of the
 * elements is what a caller relies on. The two setters hand their values unchanged to the
 * repository functions.
 */
#include "commands/db/db_frame.h"
#include "commands/db/video/video_record_commands.h"
#include "db/repo/video_mark_repo.h"

namespace vellicor {
namespace {

Reply video_categories(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [project_id](CaseConnection& conn) -> DbResult<json> {
        // Starting from an array makes a project without rows answer [] instead of null.
        json out = json::array();
        for (const auto& [video_id, tag_id] : TRY(list_video_categories(conn, project_id)))
          out.push_back(json::array({video_id, tag_id}));
        return out;
      }));
}

Reply video_categories_set(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  const std::vector<std::int64_t> tag_ids = call.i64_list("tag_ids");
  // The closure captures copies, so the work does not refer to this function's locals.
  return Reply::from(run_case_db_task<void>(call.ctx(), "DB.SAVE_FAILED", [video_id, tag_ids](CaseConnection& conn) {
    return replace_video_categories(conn, video_id, tag_ids);
  }));
}

Reply video_trust_list(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [project_id](CaseConnection& conn) -> DbResult<json> {
        json out = json::array();
        // The bindings follow the element order of the listed rows; the pushed array keeps that
        // order.
        for (const auto& [file_id, name, value] : TRY(list_video_trust(conn, project_id)))
          out.push_back(json::array({file_id, name, value}));
        return out;
      }));
}

Reply video_trust_set(CommandCall& call) {
  const std::int64_t file_id = call.i64("file_id");
  const std::string name = call.str("name");
  const std::string value = call.str("value");
  return Reply::from(run_case_db_task<void>(call.ctx(), "DB.SAVE_FAILED", [file_id, name, value](CaseConnection& conn) {
    return set_video_trust(conn, file_id, name, value);
  }));
}

}  // namespace

void register_video_mark_commands(CommandRegistry& registry) {
  registry.add("video_categories", video_categories);
  registry.add("video_categories_set", video_categories_set);
  registry.add("video_trust_list", video_trust_list);
  registry.add("video_trust_set", video_trust_set);
}

}  // namespace vellicor
