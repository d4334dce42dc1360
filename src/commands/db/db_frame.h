// The database command frame: the step between a command's asynchronous body
// and its blocking database work. The work runs on ctx.runtime's blocking
// pool; the command waits at most ctx.limits.db (30 s) and answers:
//   - the limit passed first: "DB.TIMEOUT" with
//     "数据库操作超时（案件库可能损坏或被占用），请重试或重建该案件"; the work runs on
//     (possibly holding `conn`) and its result is dropped, nothing is undone;
//   - the work threw: "DB.TASK_PANIC" with "数据库任务异常: " and the
//     exception's description;
//   - the work's error: see each function;
//   - otherwise the work's value.
// Every AppError of the frame has null params. With T = void the work
// answers a status and the command answers null.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/result.h"
#include "app/task_frame.h"
#include "db/with_case_db.h"

namespace vellicor {

inline constexpr const char* kDbTimeoutDetail = "数据库操作超时（案件库可能损坏或被占用），请重试或重建该案件";
const FrameTexts& db_frame_texts();

// The work receives clones of CaseDb's handles and the instant it was handed
// to the pool (for with_case_db's queue time). Its error text becomes the
// detail, unchanged and unsplit, of an AppError with `code` (e.g.
// "DB.SAVE_FAILED").
template <class T>
Result<T> run_db_task(AppContext& ctx, const std::string& code,
                      std::function<DbResult<T>(const DbHandles&, Instant queued_at)> work) {
  DbHandles handles = db_handles(ctx);
  Instant queued_at = std::chrono::steady_clock::now();
  return run_framed<T>(
      [handles = std::move(handles), queued_at, code, work = std::move(work)]() -> Result<T> {
        return map_error<AppError>(work(handles, queued_at),
                                   [&](std::string text) { return app_error_new(code, std::move(text)); });
      },
      ctx.limits.db, db_frame_texts(), ctx.runtime->blocking());
}

// The common case of run_db_task: one with_case_db step (with the queue
// instant) around work on the open connection.
template <class T>
Result<T> run_case_db_task(AppContext& ctx, const std::string& code, std::function<DbResult<T>(CaseConnection&)> work) {
  return run_db_task<T>(ctx, code, [work = std::move(work)](const DbHandles& db, Instant queued_at) {
    return with_case_db(db, queued_at, work);
  });
}

// As run_case_db_task for work that also needs the open case's directory:
// current_case_dir is read first (its failure, "案件目录未记录，请先打开案件",
// is the work's failure and the connection is not locked), then one
// with_case_db step runs the work with the connection and the directory.
template <class T>
Result<T> run_case_dir_db_task(AppContext& ctx, const std::string& code,
                               std::function<DbResult<T>(CaseConnection&, const std::string& case_dir)> work) {
  return run_db_task<T>(ctx, code, [work = std::move(work)](const DbHandles& db, Instant queued_at) -> DbResult<T> {
    const std::string case_dir = TRY(current_case_dir(*db.case_dir));
    return with_case_db(db, queued_at, [&](CaseConnection& conn) { return work(conn, case_dir); });
  });
}

// As run_db_task without a queue instant; the work answers its own AppError,
// which the command answers unchanged.
template <class T>
Result<T> run_db_task_with_app_error(AppContext& ctx, std::function<Result<T>(const DbHandles&)> work) {
  DbHandles handles = db_handles(ctx);
  return run_framed<T>([handles = std::move(handles), work = std::move(work)]() { return work(handles); },
                       ctx.limits.db, db_frame_texts(), ctx.runtime->blocking());
}

// A repository failure text as an AppError with null params: when the text
// has a "|" and the part before the first one is at least 4 bytes and begins
// with "TAG.", that part is the code and the rest (which may hold further
// "|") the detail; any other text, coded or plain, becomes "DB.SAVE_FAILED"
// with the whole text as detail.
AppError map_repo_error(const std::string& text);

// The common case of run_db_task_with_app_error: one with_case_db step
// (without a queue instant) around work on the open connection, whose
// failure texts, and those of with_case_db, go through map_repo_error.
template <class T>
Result<T> run_case_repo_task(AppContext& ctx, std::function<DbResult<T>(CaseConnection&)> work) {
  return run_db_task_with_app_error<T>(ctx, [work = std::move(work)](const DbHandles& db) -> Result<T> {
    return map_error<AppError>(with_case_db(db, std::nullopt, work), map_repo_error);
  });
}

}  // namespace vellicor
