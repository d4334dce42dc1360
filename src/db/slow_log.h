// The slow-operation log of the case database: "qorvex-db-slow.log" in the
// private temporary directory. A line is written when a database job waited
// in the blocking pool's queue, waited for the connection lock, or ran for
// more than 150 ms (151 ms is logged, 150 ms is not):
//   "[NOW_MS] queue=Qms"            queue time of the job
//   "[NOW_MS] wait=Wms exec=Ems"    lock wait and execution of the work
// NOW_MS is now_ms(); durations are whole milliseconds, truncated.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vellicor {

inline constexpr const char* kSlowLogName = "qorvex-db-slow.log";
inline constexpr std::chrono::milliseconds kSlowThreshold{150};

// The lines, or nothing when the durations stay within the threshold.
std::optional<std::string> slow_queue_line(std::uint64_t now, std::chrono::milliseconds queue);
std::optional<std::string> slow_exec_line(std::uint64_t now, std::chrono::milliseconds wait,
                                          std::chrono::milliseconds exec);

class SlowLog {
 public:
  explicit SlowLog(const std::filesystem::path& temp_dir)
      : file_(temp_dir.empty() ? std::filesystem::path() : temp_dir / kSlowLogName) {}

  // Appends the line and a line feed: the file is opened anew for appending
  // (created 0666 before the umask, never through a symbolic link), written
  // and closed. Every failure is ignored: logging never affects the work.
  // Without a temporary directory (an empty path) nothing is written.
  void append(const std::string& line) const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace vellicor
