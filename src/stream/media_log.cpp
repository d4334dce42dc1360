#include "stream/media_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace vellicor {

void media_log(const std::filesystem::path& temp_dir, std::string_view message) {
  std::time_t seconds = std::time(nullptr);
  if (seconds < 0) seconds = 0;
  std::string line = "[" + std::to_string(seconds) + "] ";
  line.append(message);
  line.push_back('\n');

  const std::filesystem::path file = temp_dir / kMediaLogName;
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return;
  std::string_view rest = line;
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace vellicor
