/*
 * Turns a message into one time-stamped line and hands it to append_log_line.
 */
#include "stream/media_log.h"

#include <ctime>
#include <string>

#include "platform/file_io.h"

namespace vellicor {

void media_log(const std::filesystem::path& temp_dir, std::string_view message) {
  std::time_t seconds = std::time(nullptr);
  // std::time answers -1 on failure, which is logged as 0.
  if (seconds < 0) seconds = 0;
  std::string line = "[" + std::to_string(seconds) + "] ";
  line.append(message);
  append_log_line(temp_dir / kMediaLogName, line);
}

}  // namespace vellicor
