/*
 * Brings the program up: builds the shell configuration on a helper thread, then the context,
 * command registry, dispatcher and shell, and enters the event loop. Later objects are built from
 * earlier ones and the set-up callback holds ctx by reference, so the declaration order in
 * run_application matters: destruction runs in reverse. That callback starts the media server, the
 * part-file sweep and the boot watchdog.
 */
#include "shell/app_main.h"

#include <pthread.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/dispatcher.h"
#include "platform/part_file.h"
#include "diagnostics/boot_watchdog.h"
#include "platform/paths.h"
#include "shell/gtk_shell.h"
#include "shell/window_event_sink.h"
#include "stream/media_server.h"

namespace vellicor {

namespace {

constexpr int kFatalStatus = 101;

struct ConfigJob {
  std::optional<Result<ShellConfig>> config;
};

void* build_config(void* data) {
  auto* job = static_cast<ConfigJob*>(data);
  // The result goes into the caller's job; the thread's return value carries nothing.
  job->config.emplace(build_shell_config(embedded_assets(), VELLICOR_SUPPORT_BASE));
  return nullptr;
}

// The configuration, built on a thread with an 8 MiB stack.
ShellConfig build_config_on_own_thread() {
  ConfigJob job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 8u << 20);
  pthread_t thread;
  int started = pthread_create(&thread, &attr, build_config, &job);
  pthread_attr_destroy(&attr);
  if (started != 0) {
    std::cerr << "failed to spawn the context-creation thread with an 8 MiB stack\n";
    std::exit(kFatalStatus);
  }
  pthread_setname_np(thread, "context-create");
  // job lives in this stack frame, so the join must come before it is read or goes out of scope.
  pthread_join(thread, nullptr);
  if (!job.config || !job.config->ok()) {
    std::cerr << "the generated application context failed during creation";
    if (job.config) std::cerr << ": " << app_error_display(job.config->error());
    std::cerr << "\n";
    std::exit(kFatalStatus);
  }
  return std::move(*job.config).value();
}

}  // namespace

void setup_app(AppContext& ctx, GtkShell& shell, std::chrono::milliseconds boot_wait) {
  // The server has to run before its origin is known; setting it also drops policies cached
  // without it.
  shell.set_media_origin(start_media_server(ctx).base);
  register_startup_roots(ctx);
  // Files whose writer was killed before it renamed them into place.
  sweep_unfinished_part_files();
  start_boot_watchdog(ctx, boot_wait,
                      WatchdogHooks{[](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); },
                                    [&shell](const std::string& title, const std::string& message) {
                                      shell.show_message(title, message);
                                    }});
}

int run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return run_application(parse_shell_options(args, std::getenv("VELLICOR_DIALOG_SCRIPT")), {});
}

int run_application(ShellOptions options, const std::function<void(CommandRegistry&)>& adjust) {
  ShellConfig config = build_config_on_own_thread();

  AppContext ctx;
  ctx.paths = resolve_app_paths();
  CommandRegistry registry;
  register_all_commands(registry);
  if (adjust) adjust(registry);
  Dispatcher dispatcher(ctx, registry);

  // Read before options is moved into the shell; the callback then holds its own copy.
  std::chrono::milliseconds boot_wait = options.boot_wait;
  GtkShell shell(ctx, dispatcher, std::move(config), std::move(options),
                 [&ctx, boot_wait](GtkShell& s) { setup_app(ctx, s, boot_wait); });
  WindowEventSink events(shell);
  // These pointers can only be filled in now, as the shell is itself built from ctx; both are set
  // before the event loop starts.
  ctx.events = &events;
  ctx.windows = &shell;
  return shell.run();
}

}  // namespace vellicor
