// The command line of the application:
//   --automation        lets WebKitWebDriver drive the windows; native
//                       dialogs are then answered from the JSON queue in the
//                       file named by VELLICOR_DIALOG_SCRIPT (when set);
//   --boot-wait-ms=N    under --automation only: the boot watchdog waits N ms
//                       instead of 15 s.
// Other arguments are ignored (a second start hands over to the first).
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellicor {

struct ShellOptions {
  bool automation = false;
  std::chrono::milliseconds boot_wait{15'000};
  std::optional<std::filesystem::path> dialog_script;
};

// dialog_script_env: the value of VELLICOR_DIALOG_SCRIPT, or null.
ShellOptions parse_shell_options(const std::vector<std::string>& args, const char* dialog_script_env);

}  // namespace vellicor
