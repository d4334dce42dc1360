/*
 * Sleeps once, reads the ready flag once and, on a timeout, logs the event and hands over a dialog
 * message. This happens on a detached thread, while the app_ready command sets the flag under the
 * same mutex.
 */
#include "diagnostics/boot_watchdog.h"

#include <thread>

#include "diagnostics/diag_files.h"
#include "platform/file_io.h"

namespace vellicor {
namespace fs = std::filesystem;

std::string boot_timeout_message(const std::string& log_path) {
  return "应用启动异常（窗口白屏）。\n诊断信息已记录到：\n" + log_path + "\n\n请将诊断文件发给支持人员，帮助定位问题。";
}

bool boot_watchdog(AppReadyFlag& flag, const AppPaths& paths, std::chrono::milliseconds wait,
                   const WatchdogHooks& hooks) {
  hooks.sleep(wait);
  {
    // The inner block releases the lock before the file work and the dialog hook, so a late
    // app_ready does not wait for them. A flag set after this read no longer stops the report.
    std::lock_guard<std::mutex> lock(flag.mutex);
    if (flag.ready) return false;
  }
  fs::path data_dir = app_data_dir_or_empty(paths);
  fs::path log = diagnostics_log_path(data_dir);
  Status appended = diag_log_append(data_dir, kBootTimeoutCode, std::nullopt);
  if (!appended.ok()) {
    std::string report =
        "data_dir=" + data_dir.string() + "\nlog=" + log.string() + "\nerr=" + app_error_debug(appended.error()) + "\n";
    (void)replace_file(paths.temp / "qorvex-boot-error.log", report);
  }
  hooks.show_message(kBootDialogTitle, boot_timeout_message(log.string()));
  return true;
}

void start_boot_watchdog(AppContext& ctx, std::chrono::milliseconds wait, WatchdogHooks hooks) {
  // The hooks move into the closure because the thread outlives this call; ctx is captured by
  // reference.
  std::thread([&ctx, wait, hooks = std::move(hooks)] { boot_watchdog(ctx.ready, ctx.paths, wait, hooks); }).detach();
}

}  // namespace vellicor
