/*
 * Joins the text and its newline in one buffer and writes that directly to the descriptor, looping
 * only when a write was interrupted or partial.
 */
#include "app/stderr_line.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace vellicor {

void write_stderr_line(std::string_view line) {
  std::string out;
  out.reserve(line.size() + 1);
  out.append(line);
  out.push_back('\n');
  std::string_view rest = out;
  while (!rest.empty()) {
    ssize_t n = ::write(STDERR_FILENO, rest.data(), rest.size());
    // A signal arrived before any byte was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace vellicor
