// The event sink of the running application: every event goes to every open
// window (GtkShell::emit_event), handed to the main loop from whatever
// thread emits it. Events emitted from one thread arrive in their order; an
// event emitted while no window is open is dropped.
#pragma once

#include "app/event_sink.h"

namespace vellicor {

class GtkShell;

class WindowEventSink : public EventSink {
 public:
  explicit WindowEventSink(GtkShell& shell) : shell_(shell) {}
  void emit(const std::string& name, const json& payload) override;

 private:
  GtkShell& shell_;
};

}  // namespace vellicor
