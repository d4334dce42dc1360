// Diagnostic lines on standard error. The caller formats the whole line; it
// is written, with its line end, in one write call, so the lines of commands
// running at the same time never tear each other (a write of up to PIPE_BUF
// bytes to a pipe is never interleaved, and a terminal or file receives the
// line as one piece). Standard output is left to the replies of the
// command-line driver. Failures are ignored: logging never affects the
// caller.
#pragma once

#include <string_view>

namespace vellicor {

void write_stderr_line(std::string_view line);

}  // namespace vellicor
