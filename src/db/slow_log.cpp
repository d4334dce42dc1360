/*
 * Formats the slow-operation lines and appends them. The two formatters answer nothing while the
 * durations stay within the threshold, so a caller appends just when it holds a line.
 */
#include "db/slow_log.h"

#include "platform/file_io.h"

namespace vellicor {

std::optional<std::string> slow_queue_line(std::uint64_t now, std::chrono::milliseconds queue) {
  if (queue <= kSlowThreshold) return std::nullopt;
  return "[" + std::to_string(now) + "] queue=" + std::to_string(queue.count()) + "ms";
}

std::optional<std::string> slow_exec_line(std::uint64_t now, std::chrono::milliseconds wait,
                                          std::chrono::milliseconds exec) {
  // Either duration alone is enough: wait 0 ms with exec 151 ms logs both numbers, while 150 and
  // 150 log nothing.
  if (wait <= kSlowThreshold && exec <= kSlowThreshold) return std::nullopt;
  return "[" + std::to_string(now) + "] wait=" + std::to_string(wait.count()) +
         "ms exec=" + std::to_string(exec.count()) + "ms";
}

void SlowLog::append(const std::string& line) const {
  if (file_.empty()) return;
  append_log_line(file_, line);
}

}  // namespace vellicor
