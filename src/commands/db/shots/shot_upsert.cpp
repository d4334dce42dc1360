/*
 * Records a shot after bringing its image and thumbnail paths into case-relative form. The handler
 * parses the shot, logs its entry, normalizes the paths, runs the upsert as a database task and
 * logs the exit before it replies. Normalizing has to come before the upsert, because the relative
 * path is what identifies an existing row.
 */
#include "commands/db/shots/shot_upsert.h"

#include <algorithm>

#include "commands/db/db_frame.h"
#include "db/records/shot_records.h"
#include "db/repo/shots/shot_write_repo.h"
#include "platform/file_io.h"

namespace vellicor {
namespace {

std::string slashes(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

void log_ipc(const AppContext& ctx, const std::string& event) {
  // Without a temporary directory nothing is logged, and the command runs on as usual.
  if (ctx.paths.temp.empty()) return;
  append_log_line(ctx.paths.temp / kIpcLogName, "[" + std::to_string(now_ms()) + "] shot_upsert " + event);
}

Reply shot_upsert(CommandCall& call) {
  auto read = read_record<Shot>(call.value("shot"));
  if (!read.ok()) return call.reject_arg("shot", read.error());
  Shot shot = std::move(read).value();
  AppContext& ctx = call.ctx();
  log_ipc(ctx, "enter");

  // With no case directory recorded the paths stay as sent, and the database task below reports
  // the failure.
  if (auto dir = current_case_dir(ctx.case_db); dir.ok()) {
    shot.rel_path = normalize_shot_rel_path(shot.rel_path, dir.value());
    if (shot.thumb_rel_path) {
      shot.thumb_rel_path = normalize_shot_rel_path(*shot.thumb_rel_path, dir.value());
      // Happens when the path was sent empty or was just the case directory with its trailing
      // slash.
      if (shot.thumb_rel_path->empty()) shot.thumb_rel_path.reset();
    }
  }

  const Instant started = std::chrono::steady_clock::now();
  Result<json> outcome =
      run_case_db_task<json>(ctx, "DB.SAVE_FAILED", [shot = std::move(shot)](CaseConnection& conn) -> DbResult<json> {
        return write_record(TRY(upsert_shot(conn, shot, static_cast<std::int64_t>(now_ms()))));
      });
  log_ipc(ctx,
          "exit after " + std::to_string(elapsed_ms(started).count()) + "ms ok=" + (outcome.ok() ? "true" : "false"));
  // outcome is moved away here, so the exit line above must read ok() first.
  return Reply::from(std::move(outcome));
}

}  // namespace

std::string normalize_shot_rel_path(std::string_view path, std::string_view case_dir) {
  std::string out = slashes(path);
  if (out.starts_with("//?/")) out.erase(0, 4);
  std::string prefix = slashes(case_dir);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The closing slash keeps sibling folders apart: "/c/a/" does not match "/c/ab/1.png".
  prefix += '/';
  // For "\\?\C:\c\a\s\1.png" and the case "C:\c\a\", out is "C:/c/a/s/1.png" and prefix "C:/c/a/",
  // which leaves "s/1.png".
  if (out.starts_with(prefix)) return out.substr(prefix.size());
  return out;
}

void register_shot_upsert(CommandRegistry& registry) { registry.add("shot_upsert", shot_upsert); }

}  // namespace vellicor
