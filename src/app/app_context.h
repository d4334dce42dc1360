// AppContext: everything a command body may reach besides its arguments:
// the managed states (CaseDb, AppReadyFlag), the event emitter, the resolved
// directories, the time limits of the command frames, the cancel tokens of
// the running task commands and the services that
// other subsystems register (media server, windows). One per process; tests
// build their own.
#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>

#include "app/cancellation.h"
#include "app/event_sink.h"
#include "app/runtime.h"
#include "db/case_db.h"

namespace vellicor {

class MediaServer;  // stream/media_server.h
class WindowHost;   // shell/window_host.h

struct AppReadyFlag {
  std::mutex mutex;
  bool ready = false;
};

// Directories the program uses; a directory that could not be resolved is
// empty.
struct AppPaths {
  std::optional<std::filesystem::path> app_data;  // $XDG_DATA_HOME/com.vellicor.tool.v2
  std::optional<std::filesystem::path> cache;     // $XDG_CACHE_HOME/com.vellicor.tool.v2
  std::filesystem::path temp;                     // the per-user private temporary directory
  std::optional<std::filesystem::path> home;
};

// Time limits of the command frames; tests shorten them.
struct TimeLimits {
  std::chrono::milliseconds db{30'000};
  std::chrono::milliseconds copy_into_case{300'000};
  std::chrono::milliseconds archive{600'000};
};

struct AppContext {
  CaseDb case_db;
  AppReadyFlag ready;
  EventSink* events = nullptr;  // never null once the context is assembled
  AppPaths paths;
  TimeLimits limits;
  MediaServer* media = nullptr;
  WindowHost* windows = nullptr;
  Runtime* runtime = &Runtime::global();
  TaskCancels cancels;  // the cancel tokens of the running task commands
};

}  // namespace vellicor
