/*
 * Reads the arguments in one pass, then applies the automation-only settings once it is known
 * whether automation was requested.
 */
#include "shell/shell_options.h"

#include <charconv>

namespace vellicor {

ShellOptions parse_shell_options(const std::vector<std::string>& args, const char* dialog_script_env) {
  ShellOptions options;
  // Held aside so that the wait counts whether it stands before or after --automation.
  std::optional<std::chrono::milliseconds> wait;
  constexpr std::string_view kWait = "--boot-wait-ms=";
  for (const std::string& arg : args) {
    if (arg == "--automation") {
      options.automation = true;
    } else if (arg.starts_with(kWait)) {
      unsigned long ms = 0;
      const char* begin = arg.data() + kWait.size();
      const char* end = arg.data() + arg.size();
      auto [ptr, ec] = std::from_chars(begin, end, ms);
      // The whole remainder must be a number: "500" is taken, "500ms" is ignored, and the last
      // valid value wins.
      if (ec == std::errc() && ptr == end && begin != end) wait = std::chrono::milliseconds(ms);
    }
  }
  if (options.automation) {
    if (wait) options.boot_wait = *wait;
    if (dialog_script_env && *dialog_script_env) options.dialog_script = std::filesystem::path(dialog_script_env);
  }
  return options;
}

}  // namespace vellicor
