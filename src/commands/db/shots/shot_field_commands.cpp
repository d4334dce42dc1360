/*
 * Changes single fields of a shot, or removes shots, on command. Each handler copies its arguments
 * out of the call, checks them where needed, and runs one repository function in a database task
 * whose lambda captures by value. Focus, featured and single removal answer without a value, the
 * thumbnail, voice and watermark setters answer the record they get back, and shots_remove_video
 * answers the repository's result as JSON. The error code given to the task differs by handler:
 * write, save or delete.
 */
#include "commands/db/shots/shot_field_commands.h"

#include "app/stderr_line.h"
#include "commands/db/db_frame.h"
#include "commands/db/shots/shot_files.h"
#include "db/repo/shots/shot_repo.h"
#include "db/repo/shots/shot_write_repo.h"
#include "fs/path_safety.h"

namespace vellicor {
namespace {

// Gives the log lines words, where std::to_string would print a bool as 1 or 0.
const char* bool_text(bool value) { return value ? "true" : "false"; }

Reply shot_set_focus(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  const std::string purpose = call.str("purpose");
  const std::string note = call.str("note");
  return Reply::from(run_case_db_task<void>(call.ctx(), "DB.WRITE_FAILED", [=](CaseConnection& conn) {
    return set_shot_focus(conn, shot_id, purpose, note);
  }));
}

Reply shot_set_featured(CommandCall& call) {
  const std::int64_t shot_id = call.i64("shot_id");
  const bool featured = call.flag("featured");
  // Written before the task starts, so a request whose task never returns still leaves a trace.
  // The second line below carries only success or failure; the error itself travels in the reply.
  write_stderr_line("[featured] set shot_id=" + std::to_string(shot_id) + " featured=" + bool_text(featured));
  Status outcome = run_case_db_task<void>(
      call.ctx(), "DB.WRITE_FAILED", [=](CaseConnection& conn) { return set_shot_featured(conn, shot_id, featured); });
  // Must come before the std::move below, since outcome may no longer be read reliably once it has
  // been handed to the reply.
  write_stderr_line(std::string("[featured] result=") + bool_text(outcome.ok()));
  return Reply::from(std::move(outcome));
}

Reply shot_set_thumb(CommandCall& call) {
  const std::string rel_path = call.str("rel_path");
  const std::optional<std::string> thumb = call.opt_str("thumb_rel_path");
  // A NUL byte ends a C string, so a path such as "a", NUL, "b" would be cut to "a" by a system
  // call. It is refused before any database task starts. An absent path skips the check and
  // reaches set_shot_thumb as nullopt.
  if (thumb && has_nul_byte(*thumb)) return Reply::fail(nul_path_error("DB.SAVE_FAILED", "path", *thumb));
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    return write_record(TRY(set_shot_thumb(conn, rel_path, thumb)));
  }));
}

Reply shot_set_voice(CommandCall& call) {
  const std::string rel_path = call.str("rel_path");
  const std::optional<std::string> voice = call.opt_str("voice_rel_path");
  // The same check as for thumbnails, again only when a path was given.
  if (voice && has_nul_byte(*voice)) return Reply::fail(nul_path_error("DB.SAVE_FAILED", "path", *voice));
  // Read independently of the path: either may be absent while the other is present, and both are
  // passed on as they came.
  const std::optional<std::int64_t> voice_ms = call.opt_i64("voice_ms");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    return write_record(TRY(set_shot_voice(conn, rel_path, voice, voice_ms)));
  }));
}

Reply shot_set_watermarks(CommandCall& call) {
  const std::string rel_path = call.str("rel_path");
  // has() keeps an argument that was not given apart from one holding an empty value: the first
  // becomes nullopt, while {} arrives as JSON. The explicit std::optional<json> gives both
  // branches of the conditional one type. wm_applied is treated the same way, so either can be
  // sent alone.
  const std::optional<json> fixed = call.has("wm_fixed") ? std::optional<json>(call.value("wm_fixed")) : std::nullopt;
  const std::optional<json> applied =
      call.has("wm_applied") ? std::optional<json>(call.value("wm_applied")) : std::nullopt;
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [=](CaseConnection& conn) -> DbResult<json> {
    return write_record(TRY(set_shot_watermarks(conn, rel_path, fixed, applied)));
  }));
}

Reply shot_remove(CommandCall& call) {
  const std::string rel_path = call.str("rel_path");
  // The shot is identified by its stored path, not by its id as in shot_set_focus and
  // shot_set_featured.
  return Reply::from(run_case_db_task<void>(
      call.ctx(), "DB.DELETE_FAILED", [=](CaseConnection& conn) { return remove_shot_by_rel_path(conn, rel_path); }));
}

Reply shots_remove_video(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  // The only handler here that needs the case directory, which remove_video_shot_files takes
  // beside the connection; hence the different task frame.
  return Reply::from(run_case_dir_db_task<json>(
      call.ctx(), "DB.DELETE_FAILED", [=](CaseConnection& conn, const std::string& case_dir) -> DbResult<json> {
        return json(TRY(remove_video_shot_files(conn, case_dir, video_id)));
      }));
}

}  // namespace

// These strings are the names callers send, so renaming a handler function is harmless but
// changing its string breaks them.
void register_shot_field_commands(CommandRegistry& registry) {
  registry.add("shot_set_focus", shot_set_focus);
  registry.add("shot_set_featured", shot_set_featured);
  registry.add("shot_set_thumb", shot_set_thumb);
  registry.add("shot_set_voice", shot_set_voice);
  registry.add("shot_set_watermarks", shot_set_watermarks);
  registry.add("shot_remove", shot_remove);
  registry.add("shots_remove_video", shots_remove_video);
}

}  // namespace vellicor
