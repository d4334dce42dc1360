// Command calls in tests as the page makes them: handed to a Dispatcher as
// from the window "main", the caller blocked until the one reply arrives
// (answered at once or later from the command's task).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/dispatcher.h"
#include "app/event_sink.h"

namespace vellicor::testing {

// The reply to the command `name` with `args`, dispatched over ctx and
// registry. An unknown name answers the channel's rejection; a command that
// never answers blocks the test.
inline Reply dispatch_and_wait(AppContext& ctx, const CommandRegistry& registry, const std::string& name,
                               json args) {
  struct Slot {
    std::mutex m;
    std::condition_variable cv;
    std::optional<Reply> reply;
  };
  auto slot = std::make_shared<Slot>();
  Dispatcher dispatcher(ctx, registry);
  dispatcher.handle(Invoke{name, Payload::of_json(std::move(args)),
                           [slot](Reply r) {
                             std::lock_guard<std::mutex> lock(slot->m);
                             slot->reply = std::move(r);
                             slot->cv.notify_all();
                           },
                           "main"});
  std::unique_lock<std::mutex> lock(slot->m);
  slot->cv.wait(lock, [&] { return slot->reply.has_value(); });
  return std::move(*slot->reply);
}

// A fixture whose context records the events it is sent; the test registers
// the commands it calls in registry_ and fills in ctx_.paths.
class CommandTest : public ::testing::Test {
 protected:
  CommandTest() { ctx_.events = &events_; }
  // Work that a command abandoned at its time limit runs on; the process must
  // not exit under it.
  ~CommandTest() override { ctx_.runtime->blocking().wait_idle(std::chrono::seconds(60)); }

  // The reply envelope: {"ok":true,"value":...} or {"ok":false,"error":...}.
  json call(const std::string& name, json args) {
    return dispatch_and_wait(ctx_, registry_, name, std::move(args)).envelope();
  }

  // The value of a successful call; a failure fails the test.
  json value(const std::string& name, json args) {
    json reply = call(name, std::move(args));
    EXPECT_EQ(reply["ok"], true) << name << ": " << reply.dump();
    return reply["value"];
  }

  // The envelope of a failure with an AppError of that code and detail.
  static json error(const std::string& code, const std::string& detail) {
    return {{"ok", false}, {"error", {{"code", code}, {"detail", detail}}}};
  }

  RecordingEventSink events_;
  AppContext ctx_;
  CommandRegistry registry_;
};

}  // namespace vellicor::testing
