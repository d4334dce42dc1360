/*
 * Runs a closure at once on the thread that owns the default main context, or else queues a heap
 * copy as a one-shot idle callback, which GLib frees through destroy_fn.
 */
#include "shell/main_thread.h"

#include <glib.h>

namespace vellicor {

namespace {

gboolean run_once(gpointer data) {
  auto* fn = static_cast<std::function<void()>*>(data);
  (*fn)();
  return G_SOURCE_REMOVE;
}

void destroy_fn(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void run_on_main(std::function<void()> fn) {
  if (g_main_context_is_owner(g_main_context_default())) {
    fn();
    return;
  }
  // At G_PRIORITY_DEFAULT the closure is dispatched ahead of GTK's redrawing, which has a lower
  // priority.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_once, new std::function<void()>(std::move(fn)), destroy_fn);
}

}  // namespace vellicor
