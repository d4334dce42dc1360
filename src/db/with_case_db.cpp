/*
 * Takes the connection lock for a database job and hands it on, still held, with the time spent
 * waiting for it. with_case_db calls take_connection first and keeps the returned lock until it
 * ends, which covers both the work and the slow-log line.
 */
#include "db/with_case_db.h"

namespace vellicor {

std::string poisoned_lock_text() { return std::string("db 锁失败: ") + kPoisonedLock; }

DbHandles db_handles(const AppContext& ctx) {
  return DbHandles{ctx.case_db.conn, ctx.case_db.case_dir, SlowLog(ctx.paths.temp)};
}

std::chrono::milliseconds elapsed_ms(Instant from) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from);
}

namespace detail {

DbResult<HeldConnection> take_connection(const DbHandles& db, std::optional<Instant> queued_at) {
  if (queued_at) {
    // Runs before the lock is requested, so the queue time leaves out the lock wait and is logged
    // even if the job then fails.
    if (auto line = slow_queue_line(now_ms(), elapsed_ms(*queued_at))) db.slow_log.append(*line);
  }
  Instant asked = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> lock(db.conn->mutex);
  std::chrono::milliseconds wait = elapsed_ms(asked);
  // Read under the mutex because PoisonOnThrow sets the flag while it is held; the early returns
  // release the lock through its destructor.
  if (db.conn->poisoned) return err(poisoned_lock_text());
  if (!db.conn->conn) return err(std::string(kNoOpenDatabase));
  CaseConnection* conn = db.conn->conn.get();
  return HeldConnection{std::move(lock), conn, wait};
}

}  // namespace detail
}  // namespace vellicor
