/*
 * Opens the viewer window for a shot and tells that window what to show. open_viewer_window puts
 * the project and shot ids in one process-wide store and then creates the window; viewer_target
 * reads the pair back. The store's mutex covers a single set or get, not the whole sequence of
 * closing, storing and creating.
 */
#include "commands/db/shot_media/viewer_commands.h"

#include <chrono>
#include <thread>

#include "shell/window_host.h"
#include "text/white_space.h"

namespace vellicor {
namespace {

// The lookup, the close and the creation must use the same label, or an earlier window would not
// be found and replaced.
constexpr const char* kViewerLabel = "viewer";
constexpr const char* kViewerAddress = "index.html?view=viewer";
// The old window is given this long to go before the new one is made.
constexpr std::chrono::milliseconds kCloseGrace{120};

Reply viewer_target(CommandCall&) {
  std::optional<ViewerTarget> target = viewer_target_store().get();
  if (!target) return Reply::ok(nullptr);
  return Reply::ok(json::array({target->first, target->second}));
}

Reply open_viewer_window(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  const std::int64_t shot_id = call.i64("shot_id");
  std::string title = call.opt_str("title").value_or("");
  if (trim_white_space(title).empty()) title = "Viewer";
  WindowHost* windows = call.ctx().windows;
  // The pause is spent only when a window was really open; it blocks the calling thread.
  if (windows && windows->has_window(kViewerLabel)) {
    windows->close_window(kViewerLabel);
    std::this_thread::sleep_for(kCloseGrace);
  }
  // Stored before the window is created, so that a page asking for viewer_target as soon as it
  // loads gets this shot and not the previous one or null.
  viewer_target_store().set({project_id, shot_id});
  if (!windows) return Reply::fail(app_error_new("WINDOW.CREATE_FAILED", "no window host"));
  return Reply::from(windows->create_window(kViewerLabel, kViewerAddress, title));
}

}  // namespace

void ViewerTargetStore::set(ViewerTarget target) {
  std::lock_guard<std::mutex> lock(mutex_);
  target_ = std::move(target);
}

// Returns a copy made under the lock, so a later set cannot change what the caller holds.
std::optional<ViewerTarget> ViewerTargetStore::get() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return target_;
}

ViewerTargetStore& viewer_target_store() {
  // A function-local static is built on the first call, and the language makes that safe when
  // several threads arrive at once.
  static ViewerTargetStore store;
  return store;
}

void register_viewer_commands(CommandRegistry& registry) {
  registry.add("viewer_target", viewer_target);
  registry.add("open_viewer_window", open_viewer_window);
}

}  // namespace vellicor
