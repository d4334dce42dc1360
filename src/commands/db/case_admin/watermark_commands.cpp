/*
 * Saves an edited watermark list over the stored one and answers what the database then holds. The
 * three handlers only choose the record type, the argument names and the pair of repository
 * functions, and save_list does the rest. Arguments are read before the task starts; the replace
 * and the read-back then run in that order on one held connection.
 */
#include "commands/db/case_admin/watermark_commands.h"

#include "commands/db/db_frame.h"
#include "db/repo/case_admin/watermark_write_repo.h"
#include "db/repo/case_repo.h"

namespace vellicor {
namespace {

// The common shape of the three commands: read the owner and the list,
// replace the stored list, answer it as read back.
template <class Item>
Reply save_list(CommandCall& call, const char* owner_key, const char* list_key,
                DbStatus (*replace)(CaseConnection&, const std::string&, const std::vector<Item>&, std::int64_t),
                DbResult<std::vector<Item>> (*list)(CaseConnection&, const std::string&)) {
  const std::string owner = call.str(owner_key);
  auto items = read_record_list<Item>(call.value(list_key));
  if (!items.ok()) return call.reject_arg(list_key, items.error());
  // The task keeps its own copies of owner and items, since it may still be running after the
  // command has answered a timeout.
  return Reply::from(run_case_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED",
      [owner, items = std::move(items).value(), replace, list](CaseConnection& conn) -> DbResult<json> {
        // The stamp is taken when the task runs, not when the call arrived; a failed replace
        // returns here, before the read-back.
        TRY(replace(conn, owner, items, static_cast<std::int64_t>(now_ms())));
        return write_record_list(TRY(list(conn, owner)));
      }));
}

Reply case_save_watermarks(CommandCall& call) {
  return save_list<Watermark>(call, "case_id", "items", replace_case_watermarks, list_case_watermarks);
}

Reply project_save_watermarks(CommandCall& call) {
  return save_list<ProjectWatermark>(call, "project_id", "overrides", replace_project_watermarks,
                                     list_project_watermarks);
}

Reply project_save_watermark_templates(CommandCall& call) {
  return save_list<WatermarkTemplate>(call, "project_id", "templates", replace_watermark_templates,
                                      list_watermark_templates);
}

}  // namespace

void register_watermark_commands(CommandRegistry& registry) {
  registry.add("case_save_watermarks", case_save_watermarks);
  registry.add("project_save_watermarks", project_save_watermarks);
  registry.add("project_save_watermark_templates", project_save_watermark_templates);
}

}  // namespace vellicor
