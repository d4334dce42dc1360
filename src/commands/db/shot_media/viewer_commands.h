// The screenshot viewer window: which shot it shows, and (re)opening it.
// Neither command touches the case database.
//
// viewer_target {}: the stored target as [project id, shot id], or null
//   before the first open_viewer_window of the process. Never fails.
// open_viewer_window {project_id, shot_id, title?}: closes an open window
//   "viewer" and pauses 120 ms, stores (project_id, shot_id) as the target,
//   then creates the window "viewer" on "index.html?view=viewer" titled
//   `title` ("Viewer" when absent, null, empty or only white space).
//   Answers null; a refused creation answers "WINDOW.CREATE_FAILED" with
//   the shell's text (the target stays stored). Without a window host (the
//   command-line driver) creation fails with "no window host".
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "app/dispatcher.h"

namespace vellicor {

using ViewerTarget = std::pair<std::string, std::int64_t>;

// The process-wide target of the viewer window; empty until the first
// open_viewer_window, never cleared.
class ViewerTargetStore {
 public:
  void set(ViewerTarget target);
  std::optional<ViewerTarget> get() const;

 private:
  mutable std::mutex mutex_;
  std::optional<ViewerTarget> target_;
};

ViewerTargetStore& viewer_target_store();

void register_viewer_commands(CommandRegistry& registry);

}  // namespace vellicor
