// Waiting in tests for a state another thread or process brings about,
// never for a fixed time: a busy machine may take far longer than usual, so
// every wait has a generous deadline and answers whether the state came.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "app/app_error.h"

namespace vellicor::testing {

// How long a test waits for a state before it gives up and fails.
inline constexpr std::chrono::milliseconds kStateWait{30'000};

// Checks `holds` until it answers true (then true) or `limit` has passed
// (then false, after one last check).
template <class Check>
bool eventually(Check holds, std::chrono::milliseconds limit = kStateWait) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return holds();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Waits until the wall clock (now_ms) has moved on from the millisecond of
// the call, so that every stamp taken before is earlier than every stamp
// taken after; a clock that never moves fails the test.
inline void wait_for_next_millisecond() {
  const std::uint64_t stamp = now_ms();
  EXPECT_TRUE(eventually([&] { return now_ms() > stamp; })) << "the wall clock stood still at " << stamp;
}

// A one-shot signal between threads: set once, waited for by any number.
// Share it through a std::shared_ptr when the waiting work may outlive the
// test's scope (work abandoned at a time limit).
class Signal {
 public:
  void set() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
    cv_.notify_all();
  }
  // True once set; false when `limit` passed first.
  bool wait(std::chrono::milliseconds limit = kStateWait) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, limit, [&] { return set_; });
  }
  bool is_set() {
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool set_ = false;
};

}  // namespace vellicor::testing
