// Starts the real application (with the rendering mode the application's own
// entry chooses) and prints, when the page calls app_ready, the milliseconds
// since this process started (from /proc/self/stat); then quits. Exits 1 when
// the page has not called app_ready within 30 s.
#include <gio/gio.h>

#include <cstdio>

#include "app_ready/process_clock.h"
#include "shell/app_main.h"
#include "shell/render_mode.h"

int main() {
  const double started = vellicor::bench::process_start_ms();
  vellicor::prefer_cpu_rendering_without_gpu();
  static bool ready = false;
  g_timeout_add_seconds(
      30,
      [](gpointer) -> gboolean {
        g_application_quit(g_application_get_default());
        return G_SOURCE_REMOVE;
      },
      nullptr);
  vellicor::ShellOptions options;
  vellicor::run_application(options, [started](vellicor::CommandRegistry& registry) {
    const vellicor::CommandBody* original = registry.find("app_ready");
    vellicor::CommandBody body = *original;
    registry.add("app_ready", [body, started](vellicor::CommandCall& call) {
      vellicor::Reply reply = body(call);
      if (!ready) {
        ready = true;
        std::printf("process start to app_ready: %.0f ms\n", vellicor::bench::now_since_boot_ms() - started);
        std::fflush(stdout);
        g_idle_add(
            [](gpointer) -> gboolean {
              g_application_quit(g_application_get_default());
              return G_SOURCE_REMOVE;
            },
            nullptr);
      }
      return reply;
    });
  });
  return ready ? 0 : 1;
}
