// with_case_db: the only way a command body reaches the open case's
// connection. It measures the three delays of a database job (queue in the
// blocking pool, wait for CaseDb's `conn` lock, execution) and writes the
// slow-operation log (db/slow_log.h).
//
// Outcomes, in this order:
//   1. with queued_at: a queue time over 150 ms appends "[now] queue=Qms";
//   2. the `conn` lock is taken; a poisoned slot fails with
//      "db 锁失败: poisoned lock: another task failed inside" (no log line);
//   3. no open connection fails with "没有打开的数据库，请先打开案件" (no line);
//   4. the work runs with the connection; a wait or execution over 150 ms
//      appends "[now] wait=Wms exec=Ems" while the lock is still held;
//   5. the work's value or error text is answered unchanged.
// Work that throws poisons the slot (every later job fails at step 2) and
// the exception propagates to the command frame (DB.TASK_PANIC).
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "app/app_context.h"
#include "db/case_db.h"
#include "db/connection.h"
#include "db/slow_log.h"

namespace vellicor {

inline constexpr const char* kNoOpenDatabase = "没有打开的数据库，请先打开案件";
inline constexpr const char* kPoisonedLock = "poisoned lock: another task failed inside";
// "db 锁失败: " followed by the poisoned-lock description.
std::string poisoned_lock_text();

using Instant = std::chrono::steady_clock::time_point;

// What a blocking database job owns: clones of CaseDb's two handles and the
// slow log's location.
struct DbHandles {
  std::shared_ptr<ConnSlot> conn;
  std::shared_ptr<DirSlot> case_dir;
  SlowLog slow_log;
};

// Clones the handles of ctx.case_db; the log lies in ctx.paths.temp.
DbHandles db_handles(const AppContext& ctx);

// Whole milliseconds from `from` to now on the monotonic clock, truncated.
std::chrono::milliseconds elapsed_ms(Instant from);

// Marks the slot poisoned when the scope it guards is left by an exception.
// Construct it while holding the slot's lock.
class PoisonOnThrow {
 public:
  explicit PoisonOnThrow(ConnSlot& slot) : slot_(slot), exceptions_(std::uncaught_exceptions()) {}
  ~PoisonOnThrow() {
    if (std::uncaught_exceptions() > exceptions_) slot_.poisoned = true;
  }
  PoisonOnThrow(const PoisonOnThrow&) = delete;
  PoisonOnThrow& operator=(const PoisonOnThrow&) = delete;

 private:
  ConnSlot& slot_;
  int exceptions_;
};

namespace detail {

// The connection under its lock, with the time waited for the lock.
struct HeldConnection {
  std::unique_lock<std::mutex> lock;
  CaseConnection* conn;
  std::chrono::milliseconds wait;
};

// Steps 1 to 3 above.
DbResult<HeldConnection> take_connection(const DbHandles& db, std::optional<Instant> queued_at);

}  // namespace detail

// Work: callable (CaseConnection&) -> DbResult<T>.
template <class F, class R = std::invoke_result_t<F&, CaseConnection&>>
R with_case_db(const DbHandles& db, std::optional<Instant> queued_at, F&& work) {
  auto held = detail::take_connection(db, queued_at);
  if (!held.ok()) return err(std::move(held).error());
  PoisonOnThrow poison_guard(*db.conn);
  Instant started = std::chrono::steady_clock::now();
  R outcome = work(*held->conn);
  if (auto line = slow_exec_line(now_ms(), held->wait, elapsed_ms(started))) db.slow_log.append(*line);
  return outcome;
}

}  // namespace vellicor
