// The frame around blocking work that a command waits for: the work runs on
// the blocking pool; the command answers the work's own Result, or an
// AppError for a time-out (the work runs on and its result is dropped) or for
// work that failed abnormally (threw). Each family supplies its texts, e.g.
// DB.TIMEOUT / DB.TASK_PANIC with "数据库任务异常: ".
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/result.h"
#include "app/runtime.h"

namespace vellicor {

struct FrameTexts {
  std::string timeout_code;    // "DB.TIMEOUT"
  std::string timeout_detail;  // the fixed Chinese text
  std::string panic_code;      // "DB.TASK_PANIC"
  std::string panic_phrase;    // "数据库任务异常" (": " and the description follow)
};

template <class T>
Result<T> run_framed(std::function<Result<T>()> work, std::optional<std::chrono::milliseconds> limit,
                     const FrameTexts& texts, ThreadPool& pool = Runtime::global().blocking()) {
  Waited<Result<T>> waited = run_blocking<Result<T>>(std::move(work), limit, pool);
  using S = typename Waited<Result<T>>::Status;
  if (waited.status == S::TimedOut) return app_error_new(texts.timeout_code, texts.timeout_detail);
  if (waited.status == S::Panicked) return app_error_new(texts.panic_code, texts.panic_phrase + ": " + waited.panic);
  return std::move(*waited.value);
}

}  // namespace vellicor
