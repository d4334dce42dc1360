// EventSink: the one way the core sends events to the page
// ("transcode-progress", "shots-meta-data", ...). Commands never talk to a
// window; they emit through the sink held by the AppContext. The shell's sink
// delivers to every window; the command-line driver prints; tests record.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/app_error.h"

namespace vellicor {

class EventSink {
 public:
  virtual ~EventSink() = default;
  // Thread-safe; never fails (a lost event is not an error of the emitter).
  virtual void emit(const std::string& name, const json& payload) = 0;
};

// Keeps every event in memory; for tests.
class RecordingEventSink : public EventSink {
 public:
  void emit(const std::string& name, const json& payload) override {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.emplace_back(name, payload);
  }
  std::vector<std::pair<std::string, json>> events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, json>> events_;
};

// Drops every event.
class NullEventSink : public EventSink {
 public:
  void emit(const std::string&, const json&) override {}
};

}  // namespace vellicor
