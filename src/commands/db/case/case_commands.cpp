/*
 * Holds the commands that open, close and describe a case and read or write its metadata. Most
 * handlers copy their arguments into a closure, pass it to one of the database task helpers and
 * turn the result into a Reply; case_dir_get answers directly from shared state. Opening and
 * closing change the managed connection and folder, which the other commands depend on, so those
 * need an open case. Closures own their captures because the work can outlast a command that timed
 * out.
 */
#include "commands/db/case/case_commands.h"

#include <memory>

#include "commands/db/db_frame.h"
#include "db/case_open.h"
#include "db/records/project_records.h"
#include "db/repo/case_paths.h"
#include "db/repo/case_repo.h"
#include "db/repo/case_snapshot.h"
#include "fs/path_safety.h"
#include "stream/media_server.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

constexpr const char* kNotOpenCode = "DB.NOT_OPEN";

Reply case_open(CommandCall& call) {
  AppContext& ctx = call.ctx();
  const std::string path = call.str("path");
  const std::string name = default_case_name(path);
  const std::optional<std::filesystem::path> app_data = ctx.paths.app_data;
  // The program's media server lives as long as the process, so the blocking
  // work may still register the case folder after a time-out.
  MediaServer* media = &media_server_of(ctx);
  // Captures copies and the media pointer, not ctx or call, which may be gone when late work runs.
  auto work = [path, name, app_data, media](const DbHandles& db) -> Result<json> {
    // The snapshot is read only after the open succeeds; TRY returns the open's own error
    // unchanged.
    TRY(open_case(db, path, app_data, [media](const std::string& dir) { media->register_root(dir); }));
    auto snapshot = load_case_snapshot(db, name, path);
    // A case that opens but cannot be read is also reported as a failed open.
    if (!snapshot.ok()) return app_error_new(kOpenFailedCode, std::move(snapshot).error());
    return write_record(snapshot.value());
  };
  return Reply::from(run_db_task_with_app_error<json>(ctx, work));
}

// Takes the connection out of CaseDb, checkpoints the journal with
// truncation and closes it, then forgets the folder. Checkpoint failures are
// ignored; only a poisoned `conn` lock fails.
DbStatus close_case(const DbHandles& db, Instant queued_at) {
  // Logged before any lock is taken, so the time measured is the wait in the queue and not the
  // wait for the connection.
  if (auto line = slow_queue_line(now_ms(), elapsed_ms(queued_at))) db.slow_log.append(*line);
  // Held to the end of the function, so whoever takes this lock next finds both the connection and
  // the folder cleared. The order is connection first, then folder; code that needs both must keep
  // it to avoid a deadlock.
  std::lock_guard<std::mutex> conn_lock(db.conn->mutex);
  if (db.conn->poisoned) return err(poisoned_lock_text());
  std::shared_ptr<CaseConnection> conn = std::move(db.conn->conn);
  db.conn->conn.reset();
  // Closing with no case open skips the checkpoint and still succeeds.
  if (conn) {
    (void)conn->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // Gives up this reference; the connection object is destroyed when its last holder lets go.
    conn.reset();
  }
  std::lock_guard<std::mutex> dir_lock(db.case_dir->mutex);
  db.case_dir->dir.reset();
  return {};
}

Reply case_close(CommandCall& call) {
  return Reply::from(run_db_task<void>(call.ctx(), "DB.CLOSE_FAILED", close_case));
}

// Any failure to get the folder is answered as DB.NOT_OPEN with the helper's text as detail.
Reply case_dir_get(CommandCall& call) {
  auto dir = current_case_dir(call.ctx().case_db);
  if (!dir.ok()) return Reply::fail(app_error_new(kNotOpenCode, std::move(dir).error()));
  return Reply::ok(json(std::move(dir).value()));
}

Reply case_meta_get(CommandCall& call) {
  const std::string key = call.str("key");
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.READ_FAILED", [key](CaseConnection& conn) -> DbResult<json> {
        std::optional<std::string> value = TRY(meta_get(conn, key));
        // A key that was never set answers null rather than an error, which keeps it distinct from
        // a stored empty string.
        return value ? json(*value) : json(nullptr);
      }));
}

Reply case_meta_set(CommandCall& call) {
  const std::string key = call.str("key");
  const std::string value = call.str("value");
  return Reply::from(run_case_db_task<void>(call.ctx(), "DB.SAVE_FAILED",
                                            [key, value](CaseConnection& conn) { return meta_set(conn, key, value); }));
}

Reply case_save_info(CommandCall& call) {
  // Parsed before the task is submitted, so a malformed record is rejected as an argument and
  // never reaches the database.
  auto info = read_record<CaseInfo>(call.value("info"));
  if (!info.ok()) return call.reject_arg("info", info.error());
  return Reply::from(run_case_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [info = std::move(info).value()](CaseConnection& conn) mutable -> DbResult<json> {
        // Overwrites the time the caller sent; the reply returns the record with this new value,
        // so the page can take it over.
        info.updated_ms = static_cast<std::int64_t>(now_ms());
        // The update is tried first; a count of 0 means there was no row to change, and then
        // ensure_case_info is called with the same record.
        if (TRY(update_case_info(conn, info)) == 0) TRY(ensure_case_info(conn, info));
        return write_record(info);
      }));
}

}  // namespace

std::string default_case_name(const std::string& path) {
  std::optional<std::string> name = last_name_component(path);
  // The replacement of invalid bytes matters because the name ends up in the JSON snapshot; a path
  // without a last component gets the fixed name.
  return name ? utf8_lossy(*name) : std::string("案件");
}

void register_case_commands(CommandRegistry& registry) {
  registry.add("case_open", case_open);
  registry.add("case_close", case_close);
  registry.add("case_dir_get", case_dir_get);
  registry.add("case_meta_get", case_meta_get);
  registry.add("case_meta_set", case_meta_set);
  registry.add("case_save_info", case_save_info);
}

}  // namespace vellicor
