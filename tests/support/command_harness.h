// Command calls in tests as the page makes them: handed to a Dispatcher as
// from the window "main", the caller blocked until the one reply arrives
// (answered at once or later from the command's task) or, for a command
// that never answers, until a deadline that fails the test with its name.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/dispatcher.h"
#include "app/event_sink.h"

namespace vellicor::testing {

// How long a test waits for the reply to one command call.
inline constexpr std::chrono::seconds kReplyWait{60};

// Receives the reply to one command call from whichever thread answers.
// Copies share one box, so a reply that comes after the test gave up lands
// safely.
class ReplyBox {
 public:
  Responder responder() {
    return [state = state_](Reply r) {
      std::lock_guard<std::mutex> lock(state->m);
      state->reply = std::move(r);
      state->thread = std::this_thread::get_id();
      ++state->answers;
      state->cv.notify_all();
    };
  }
  // The first reply to the command `name`. When none comes within
  // kReplyWait the test fails, naming the command, and the answer is a
  // rejection saying so.
  Reply wait(const std::string& name) {
    std::unique_lock<std::mutex> lock(state_->m);
    if (state_->cv.wait_for(lock, kReplyWait, [&] { return state_->reply.has_value(); })) return *state_->reply;
    std::string missing = "command `" + name + "` sent no reply within " + std::to_string(kReplyWait.count()) + " s";
    ADD_FAILURE() << missing;
    return Reply::reject(missing);
  }
  int answers() const {
    std::lock_guard<std::mutex> lock(state_->m);
    return state_->answers;
  }
  std::thread::id answered_on() const {
    std::lock_guard<std::mutex> lock(state_->m);
    return state_->thread;
  }

 private:
  struct State {
    std::mutex m;
    std::condition_variable cv;
    std::optional<Reply> reply;
    int answers = 0;
    std::thread::id thread;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The reply to the command `name` with `args`, dispatched over ctx and
// registry. An unknown name answers the channel's rejection; a command that
// does not answer within kReplyWait fails the test (ReplyBox::wait).
inline Reply dispatch_and_wait(AppContext& ctx, const CommandRegistry& registry, const std::string& name, json args) {
  ReplyBox box;
  Dispatcher dispatcher(ctx, registry);
  dispatcher.handle(Invoke{name, Payload::of_json(std::move(args)), box.responder(), "main"});
  return box.wait(name);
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
