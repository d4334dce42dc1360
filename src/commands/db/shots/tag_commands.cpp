/*
 * Maintains the tag dictionary. Each handler packs its arguments into values that the task owns
 * and makes one repository call, whose result becomes the JSON answer. Listing uses the frame with
 * a fixed error code; the writers use the repository frame, so their tag codes reach the caller.
 */
#include "commands/db/shots/tag_commands.h"

#include "commands/db/db_frame.h"
#include "db/repo/shots/tag_write_repo.h"
#include "db/repo/shots/tag_repo.h"

namespace vellicor {
namespace {

Reply tag_list(CommandCall& call) {
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [](CaseConnection& conn) -> DbResult<json> {
    return write_record_list(TRY(list_tags(conn)));
  }));
}

Reply tag_create(CommandCall& call) {
  // Filled by position, so the order here must follow the fields of TagCreate; a swap of name_long
  // and color would still compile.
  TagCreate request{call.str("name"), call.opt_str("name_long"), call.opt_str("color"), call.opt_i64("shortcut")};
  return Reply::from(run_case_repo_task<json>(call.ctx(), [request](CaseConnection& conn) -> DbResult<json> {
    return write_record(TRY(create_tag(conn, request)));
  }));
}

Reply tag_update(CommandCall& call) {
  // An absent argument stays an empty optional. A call with id 4 and only a color leaves the other
  // four optionals empty, so update_tag can tell "not sent" from a value such as shortcut 0.
  TagUpdate request{call.i64("id"),        call.opt_str("name"),     call.opt_str("name_long"),
                    call.opt_str("color"), call.opt_i64("shortcut"), call.opt_i64("sort_order")};
  return Reply::from(run_case_repo_task<json>(call.ctx(), [request](CaseConnection& conn) -> DbResult<json> {
    return write_record(TRY(update_tag(conn, request)));
  }));
}

Reply tag_delete(CommandCall& call) {
  const std::int64_t id = call.i64("id");
  return Reply::from(run_case_repo_task<json>(call.ctx(), [id](CaseConnection& conn) -> DbResult<json> {
    // Deleting a tag also affects the shots that carried it, so both counts are passed on to the
    // caller.
    const TagDeleteReport report = TRY(delete_tag(conn, id));
    return json{{"unlinked", report.unlinked}, {"repinned", report.repinned}};
  }));
}

Reply tag_reorder(CommandCall& call) {
  const std::vector<std::int64_t> ids = call.i64_list("ids");
  return Reply::from(run_case_repo_task<json>(call.ctx(), [ids](CaseConnection& conn) -> DbResult<json> {
    // Answers the list that the repository returns after the reorder, which spares the caller a
    // second request.
    return write_record_list(TRY(reorder_tags(conn, ids)));
  }));
}

}  // namespace

void register_tag_commands(CommandRegistry& registry) {
  registry.add("tag_list", tag_list);
  registry.add("tag_create", tag_create);
  registry.add("tag_update", tag_update);
  registry.add("tag_delete", tag_delete);
  registry.add("tag_reorder", tag_reorder);
}

}  // namespace vellicor
