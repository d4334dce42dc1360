/*
 * Answers questions about stored shots without changing them. Each handler reads its arguments
 * from the call, hands a lambda with the query to run_case_db_task together with the error code
 * for failures, and turns the outcome into a Reply. Inside the lambda TRY ends the task with the
 * repository's failure, so the JSON is built only from a successful result.
 */
#include "commands/db/shots/shot_list_commands.h"

#include "commands/db/db_frame.h"
#include "db/repo/shots/shot_repo.h"
#include "db/repo/shots/shot_query_repo.h"

namespace vellicor {
namespace {

Reply shots_list(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  // project_id is captured by value, so the task holds its own copy and does not refer to the
  // call.
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [project_id](CaseConnection& conn) -> DbResult<json> {
        return write_record_list(TRY(list_project_shots(conn, project_id)));
      }));
}

Reply shots_list_video(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [video_id](CaseConnection& conn) -> DbResult<json> {
        // The same listing drives remove_video_shot_files, so this shows the shots whose files
        // that function goes through.
        return write_record_list(TRY(list_video_shots(conn, video_id)));
      }));
}

Reply shots_count(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [project_id](CaseConnection& conn) -> DbResult<json> {
        // The count becomes a bare JSON number, not an object.
        return json(TRY(count_project_shots(conn, project_id)));
      }));
}

Reply shot_search(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  const std::string query = call.str("query");
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [project_id, query](CaseConnection& conn) -> DbResult<json> {
        // The query goes on exactly as sent; trimming and the blank case are left to the
        // repository.
        return write_record_list(TRY(search_project_shots(conn, project_id, query)));
      }));
}

Reply shot_source_info(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [shot_id](CaseConnection& conn) -> DbResult<json> {
        std::optional<ShotSourceInfo> info = TRY(get_shot_source_info(conn, shot_id));
        // An unknown id is a successful answer of null, not a failure, so callers must test for
        // null.
        return info ? shot_source_info_json(*info) : json(nullptr);
      }));
}

}  // namespace

void register_shot_list_commands(CommandRegistry& registry) {
  registry.add("shots_list", shots_list);
  registry.add("shots_list_video", shots_list_video);
  registry.add("shots_count", shots_count);
  registry.add("shot_search", shot_search);
  registry.add("shot_source_info", shot_source_info);
}

}  // namespace vellicor
