// The asynchronous runtime: a pool of task workers that run command tasks and
// a blocking-task pool that runs database, file, document and hashing work.
//
// Both pools are cached thread pools: an idle thread takes the next job; when
// none is idle and the pool is below its bound a new thread starts; beyond the
// bound jobs wait in the queue. Idle threads end after a minute. Pools live as
// long as the process (jobs may outlive the command that submitted them), so
// a job must own everything it captures.
//
// run_blocking waits for blocking work for at most a time limit. When the
// limit passes first the caller is answered at once while the work runs on;
// its result is dropped. When the work throws, the caller receives the
// exception's description as a panic.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace vellicor {

class ThreadPool {
 public:
  ThreadPool(std::string name, std::size_t max_threads);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Queues the job; never blocks. Exceptions escaping a job are swallowed.
  // When no thread can be started for it, the job waits in the queue for a
  // thread that runs or starts later.
  void submit(std::function<void()> job);

  // Waits until no job is queued or running, at most `limit`; answers
  // whether the pool became idle. Lets a test outlast work it abandoned.
  bool wait_idle(std::chrono::milliseconds limit);

  struct Shared;  // queue and thread counts, shared with the worker threads

 private:
  std::shared_ptr<Shared> shared_;
};

class Runtime {
 public:
  // The process-wide runtime; never destroyed.
  static Runtime& global();

  ThreadPool& tasks() { return tasks_; }
  ThreadPool& blocking() { return blocking_; }

  static constexpr std::size_t kMaxBlockingThreads = 512;

 private:
  Runtime();
  ThreadPool tasks_;
  ThreadPool blocking_;
};

// How a waited-for blocking job ended.
template <class T>
struct Waited {
  enum class Status { Done, TimedOut, Panicked };
  Status status = Status::Done;
  std::optional<T> value;  // when Done
  std::string panic;       // when Panicked: the runtime's description
};

// A description of an exception for TASK_PANIC details.
std::string describe_panic(std::exception_ptr error);

// Runs work on the blocking pool and waits for its end or the limit (none =
// wait for ever). A limit whose deadline would overflow the clock never comes.
template <class T>
Waited<T> run_blocking(std::function<T()> work, std::optional<std::chrono::milliseconds> limit,
                       ThreadPool& pool = Runtime::global().blocking()) {
  struct State {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::optional<T> value;
    std::string panic;
  };
  auto state = std::make_shared<State>();
  pool.submit([state, work = std::move(work)]() mutable {
    std::optional<T> value;
    std::string panic;
    try {
      value.emplace(work());
    } catch (...) {
      panic = describe_panic(std::current_exception());
    }
    std::lock_guard<std::mutex> lock(state->mutex);
    state->value = std::move(value);
    state->panic = std::move(panic);
    state->done = true;
    state->cv.notify_all();
  });

  std::unique_lock<std::mutex> lock(state->mutex);
  if (limit) {
    auto now = std::chrono::steady_clock::now();
    // Compared in milliseconds: converting a huge limit to the clock's
    // nanoseconds would overflow.
    auto headroom =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::time_point::max() - now);
    if (*limit < headroom) {
      if (!state->cv.wait_until(lock, now + *limit, [&] { return state->done; }))
        return Waited<T>{Waited<T>::Status::TimedOut, std::nullopt, {}};
    } else {
      state->cv.wait(lock, [&] { return state->done; });
    }
  } else {
    state->cv.wait(lock, [&] { return state->done; });
  }
  if (!state->value) return Waited<T>{Waited<T>::Status::Panicked, std::nullopt, state->panic};
  return Waited<T>{Waited<T>::Status::Done, std::move(state->value), {}};
}

}  // namespace vellicor
