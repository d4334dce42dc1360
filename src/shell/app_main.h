// The application entry: run assembles the managed state, the dispatcher and
// the GTK shell and runs the event loop; setup_app is the set-up hook of the
// first process.
//
// run: the shell configuration is built on a thread of its own with an 8 MiB
// stack, which run joins. A failure to start that thread, or a configuration
// that cannot be built, ends the program with status 101 and a message on
// standard error. Otherwise the exit status of the event loop (0 also for a
// second start, which only hands over to the first process).
#pragma once

#include <chrono>
#include <functional>

#include "app/app_context.h"
#include "app/dispatcher.h"
#include "shell/shell_options.h"

namespace vellicor {

class GtkShell;

int run(int argc, char** argv);

// run with the options already read; adjust (when set) may replace command
// bodies before the dispatcher is built (the start-up benchmark wraps
// app_ready).
int run_application(ShellOptions options, const std::function<void(CommandRegistry&)>& adjust);

// Starts the media server once (its origin goes into the pages' content
// security policy), registers its start-up upload roots (the cache and
// temporary directories, register_startup_roots), removes the temporary
// files whose writer was killed before renaming them into place
// (sweep_unfinished_part_files) and
// starts the boot watchdog with the given wait. Never fails.
void setup_app(AppContext& ctx, GtkShell& shell, std::chrono::milliseconds boot_wait);

}  // namespace vellicor
