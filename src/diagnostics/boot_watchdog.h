// The boot watchdog: notices a page that never announced itself (a blank
// window). It waits once, then reads AppReadyFlag once; when the page has not
// called app_ready it appends "BOOT_WEBVIEW_TIMEOUT" (no detail) to
// diagnostics.log and hands a message naming that log to the main thread.
// When the log cannot be written it replaces "qorvex-boot-error.log" in the
// temporary directory with
//   data_dir=DIR\nlog=LOG\nerr=APP_ERROR_DEBUG\n
// (a failure of that write is ignored); the message is shown in that case too.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "app/app_context.h"

namespace vellicor {

inline constexpr const char* kBootTimeoutCode = "BOOT_WEBVIEW_TIMEOUT";
inline constexpr const char* kBootDialogTitle = "Vellicor · 启动诊断";

// What the watchdog needs from outside; tests replace both.
struct WatchdogHooks {
  // Blocks for the waiting time.
  std::function<void(std::chrono::milliseconds)> sleep;
  // Hands an informational message (title, text) to the main thread to be
  // shown without a parent window; must not wait for the user.
  std::function<void(const std::string& title, const std::string& message)> show_message;
};

// The dialog text for a log path.
std::string boot_timeout_message(const std::string& log_path);

// The body of the watchdog thread. Answers true when it reported a timeout.
bool boot_watchdog(AppReadyFlag& flag, const AppPaths& paths, std::chrono::milliseconds wait,
                   const WatchdogHooks& hooks);

// Runs boot_watchdog on a detached thread of its own; ctx must outlive it.
void start_boot_watchdog(AppContext& ctx, std::chrono::milliseconds wait, WatchdogHooks hooks);

}  // namespace vellicor
