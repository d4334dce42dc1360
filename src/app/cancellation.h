// Cancellation of running work.
//
// A CancelToken is the flag one run of work reads between its steps; a
// cancel sets it for good and wakes whoever asked to be woken. Copies share
// the one flag.
//
// TaskCancels holds the tokens of the task commands that are running, by
// command name: the frame of a task command (the dispatcher) registers a
// fresh token for the run and hands it to the body (CommandCall::cancel_token),
// and a cancel command (cancel_analyze, cancel_transcode) cancels every token
// registered under the name of the command it stops. A cancel therefore
// reaches every run that is going on and none that starts after it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace vellicor {

class CancelToken {
 public:
  // A fresh token, not cancelled.
  CancelToken();

  bool cancelled() const;
  // Sets the token and runs every live wake function on this thread.
  void cancel() const;

  // While the returned subscription lives, wake runs once when the token is
  // cancelled (at once, on this thread, when it already is). wake must not
  // subscribe to or cancel the same token.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    // Ends this subscription, then takes over other's.
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { reset(); }
    // Ends the subscription: wake is not run after reset returns.
    void reset();

   private:
    friend class CancelToken;
    struct Entry;
    std::shared_ptr<Entry> entry_;
  };
  [[nodiscard]] Subscription on_cancel(std::function<void()> wake) const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

class TaskCancels {
 public:
  // A token registered under a command name for as long as the lease lives.
  class Lease {
   public:
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    const CancelToken& token() const { return token_; }

   private:
    friend class TaskCancels;
    using Slot = std::multimap<std::string, CancelToken, std::less<>>::iterator;
    Lease(TaskCancels* owner, Slot slot, CancelToken token) : owner_(owner), slot_(slot), token_(std::move(token)) {}
    TaskCancels* owner_;
    Slot slot_;
    CancelToken token_;
  };

  // A fresh token for one run of the command `name`.
  Lease enter(std::string_view name);
  // Cancels every token registered under name; answers how many there were.
  std::size_t cancel(std::string_view name);

 private:
  std::mutex mutex_;
  std::multimap<std::string, CancelToken, std::less<>> running_;
};

}  // namespace vellicor
