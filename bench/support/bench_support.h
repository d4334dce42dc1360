// What the benchmark programs share: running one command through the real
// dispatcher and waiting for its reply, and wall-clock seconds since a start.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "app/dispatcher.h"

namespace vellicor::bench {

// The reply envelope ({ok, value | error}) of `name` called with `args`.
inline json call(AppContext& ctx, CommandRegistry& registry, const std::string& name, json args) {
  std::mutex m;
  std::condition_variable cv;
  std::optional<json> envelope;
  Dispatcher dispatcher(ctx, registry);
  dispatcher.handle(Invoke{name, Payload::of_json(std::move(args)),
                           [&](Reply r) {
                             std::lock_guard<std::mutex> lock(m);
                             envelope = std::move(r).envelope();
                             cv.notify_all();
                           },
                           "main"});
  std::unique_lock<std::mutex> lock(m);
  cv.wait(lock, [&] { return envelope.has_value(); });
  return *envelope;
}

inline double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vellicor::bench
