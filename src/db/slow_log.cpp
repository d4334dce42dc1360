#include "db/slow_log.h"

#include <fcntl.h>
#include <unistd.h>

namespace vellicor {

std::optional<std::string> slow_queue_line(std::uint64_t now, std::chrono::milliseconds queue) {
  if (queue <= kSlowThreshold) return std::nullopt;
  return "[" + std::to_string(now) + "] queue=" + std::to_string(queue.count()) + "ms";
}

std::optional<std::string> slow_exec_line(std::uint64_t now, std::chrono::milliseconds wait,
                                          std::chrono::milliseconds exec) {
  if (wait <= kSlowThreshold && exec <= kSlowThreshold) return std::nullopt;
  return "[" + std::to_string(now) + "] wait=" + std::to_string(wait.count()) + "ms exec=" +
         std::to_string(exec.count()) + "ms";
}

void SlowLog::append(const std::string& line) const {
  if (file_.empty()) return;
  int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return;
  std::string out = line + "\n";
  const char* p = out.data();
  std::size_t left = out.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace vellicor
