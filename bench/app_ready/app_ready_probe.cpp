// Starts the real application and prints, when the page calls app_ready, the
// milliseconds since this process started (from /proc/self/stat); then
// quits. Exits 1 when the page has not called app_ready within 30 s.
#include <gio/gio.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/app_main.h"

namespace {

// Milliseconds since boot at which this process started.
double process_start_ms() {
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  // Field 22 (starttime) is the 20th after the command name.
  for (int i = 0; i < 20; ++i) rest >> field;
  return std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double now_since_boot_ms() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

}  // namespace

int main() {
  double started = process_start_ms();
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
        std::printf("process start to app_ready: %.0f ms\n", now_since_boot_ms() - started);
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
