// ParallelMap: jobs run on a thread pool, a few at once within a memory
// budget, their results taken back in the order the jobs were submitted.
//
// Each job comes with its cost: an estimate of the memory it holds while it
// runs (for a picture, the decoded pixels estimated from the header). A job
// starts only while fewer than `workers` jobs run and the costs of the
// running jobs and its own stay within the budget, or when no job runs at
// all, so a job larger than the whole budget still runs, alone. Jobs start in
// submission order: a small job never overtakes a large one.
//
// A job that throws fails alone: take() answers its JobFailure, with
// out_of_memory set for std::bad_alloc, and the other jobs go on. Every
// submitted job is answered even when the pool cannot start a worker: the
// thread that waits in take() runs the job it waits for itself when no
// worker has started it yet and it may start.
//
// take() waits for the next result in submission order; it answers nothing
// as soon as the map's cancel token is cancelled. Destroying the map drops
// the jobs not yet started; jobs already running run to their end on the
// pool and their results are dropped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>

#include "app/cancellation.h"
#include "app/result.h"
#include "app/runtime.h"

namespace vellicor {

struct ParallelLimits {
  std::size_t workers = 1;          // jobs running at once (at least 1)
  std::uint64_t memory_budget = 0;  // the costs of the running jobs together
};

// decode_limits() (platform/machine.h) gives the limits for decoding
// pictures on this machine.

// Why a job gave no result.
struct JobFailure {
  std::string what;            // the exception's description
  bool out_of_memory = false;  // the job ran out of memory (std::bad_alloc)
};

template <class T>
class ParallelMap {
 public:
  using Outcome = Result<T, JobFailure>;

  explicit ParallelMap(ParallelLimits limits, ThreadPool& pool = Runtime::global().blocking(), CancelToken cancel = {})
      : shared_(std::make_shared<Shared>()), pool_(pool), cancel_(std::move(cancel)) {
    shared_->limits = limits;
    if (shared_->limits.workers == 0) shared_->limits.workers = 1;
    std::weak_ptr<Shared> weak = shared_;
    wake_on_cancel_ = cancel_.on_cancel([weak] {
      if (auto shared = weak.lock()) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->cv.notify_all();
      }
    });
  }

  ~ParallelMap() {
    wake_on_cancel_.reset();
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopped = true;
    shared_->queue.clear();
    shared_->cv.notify_all();
  }

  ParallelMap(const ParallelMap&) = delete;
  ParallelMap& operator=(const ParallelMap&) = delete;

  // Queues job with its cost.
  void submit(std::uint64_t cost, std::function<T()> job) {
    bool start_driver = false;
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      std::size_t index = shared_->results.size();
      shared_->results.emplace_back();
      shared_->queue.push_back(Pending{index, cost, std::move(job)});
      if (shared_->drivers < shared_->limits.workers) {
        ++shared_->drivers;
        start_driver = true;
      }
      shared_->cv.notify_all();
    }
    if (start_driver) {
      try {
        pool_.submit([shared = shared_] { drive(*shared); });
      } catch (...) {
        // No worker: take() runs the jobs itself.
        std::lock_guard<std::mutex> lock(shared_->mutex);
        --shared_->drivers;
      }
    }
  }

  // Jobs submitted and not yet taken.
  std::size_t pending() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->results.size() - taken_;
  }

  // The outcome of the next job in submission order, once it has run;
  // nothing when the cancel token is (or becomes) cancelled first, or when
  // every submitted job has been taken.
  std::optional<Outcome> take() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    Shared& s = *shared_;
    if (taken_ == s.results.size()) return std::nullopt;
    for (;;) {
      if (cancel_.cancelled()) return std::nullopt;
      if (s.results[taken_]) break;
      // The job waited for has not started and may start: run it here.
      if (!s.queue.empty() && s.queue.front().index == taken_ && s.fits(s.queue.front().cost)) {
        run_front(s, lock);
        continue;
      }
      s.cv.wait(lock);
    }
    Outcome outcome = std::move(*s.results[taken_]);
    s.results[taken_].reset();
    ++taken_;
    return outcome;
  }

 private:
  struct Pending {
    std::size_t index;
    std::uint64_t cost;
    std::function<T()> job;
  };

  struct Shared {
    std::mutex mutex;
    std::condition_variable cv;
    ParallelLimits limits;
    std::deque<Pending> queue;
    std::deque<std::optional<Outcome>> results;  // by submission index
    std::size_t running = 0;
    std::uint64_t reserved = 0;
    std::size_t drivers = 0;
    bool stopped = false;

    bool fits(std::uint64_t cost) const {
      if (running == 0) return true;
      return running < limits.workers && reserved + cost <= limits.memory_budget && reserved + cost >= reserved;
    }
  };

  static Outcome run_job(std::function<T()>& job) {
    try {
      return job();
    } catch (const std::bad_alloc& e) {
      return err(JobFailure{e.what(), true});
    } catch (const std::exception& e) {
      return err(JobFailure{e.what(), false});
    } catch (...) {
      return err(JobFailure{"unknown exception", false});
    }
  }

  // Runs the job at the front of the queue with the lock released.
  static void run_front(Shared& s, std::unique_lock<std::mutex>& lock) {
    Pending pending = std::move(s.queue.front());
    s.queue.pop_front();
    ++s.running;
    s.reserved += pending.cost;
    lock.unlock();
    std::optional<Outcome> outcome;
    outcome.emplace(run_job(pending.job));
    pending.job = nullptr;  // free what the job captured before the next one starts
    lock.lock();
    --s.running;
    s.reserved -= pending.cost;
    if (!s.stopped) s.results[pending.index] = std::move(outcome);
    s.cv.notify_all();
  }

  // A worker on the pool: runs jobs as they fit until the map goes away.
  static void drive(Shared& s) {
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
      s.cv.wait(lock, [&] { return s.stopped || (!s.queue.empty() && s.fits(s.queue.front().cost)); });
      if (s.stopped) break;
      run_front(s, lock);
    }
    --s.drivers;
  }

  std::shared_ptr<Shared> shared_;
  ThreadPool& pool_;
  CancelToken cancel_;
  CancelToken::Subscription wake_on_cancel_;
  std::size_t taken_ = 0;
};

}  // namespace vellicor
