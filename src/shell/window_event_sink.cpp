#include "shell/window_event_sink.h"

#include <glib.h>

#include "shell/gtk_shell.h"

namespace vellicor {

namespace {

struct QueuedEvent {
  GtkShell* shell;
  std::string name;
  json payload;
};

gboolean deliver(gpointer data) {
  auto* event = static_cast<QueuedEvent*>(data);
  event->shell->emit_event(event->name, event->payload);
  return G_SOURCE_REMOVE;
}

void release(gpointer data) { delete static_cast<QueuedEvent*>(data); }

}  // namespace

// Always queued (never run in place), so events keep their order whether they
// come from the main thread or a worker.
void WindowEventSink::emit(const std::string& name, const json& payload) {
  auto* event = new QueuedEvent{&shell_, name, payload};
  g_idle_add_full(G_PRIORITY_DEFAULT, deliver, event, release);
}

}  // namespace vellicor
