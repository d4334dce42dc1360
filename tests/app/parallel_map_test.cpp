/*
 * Drives a map that runs jobs on a thread pool and hands their outcomes back in submission order,
 * then a set of cancel tokens grouped by task name. Jobs and the test thread hold each other at
 * chosen points through flags guarded by one mutex, so the overlaps are forced, not timed. Those
 * flags are test locals captured by reference, so a test takes the outcomes or waits for an idle
 * pool before they are destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/cancellation.h"
#include "app/parallel_map.h"

namespace vellicor {
namespace {

// A condition jobs and the test wait on together.
class Board {
 public:
  // Waiters check different conditions, so all are woken; waking one could pick a thread whose
  // condition is still false. The mutex is not recursive, so f must not use the board again.
  template <class F>
  void update(F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    f();
    cv_.notify_all();
  }
  // The condition is tested under the mutex before the first sleep, so an update made earlier is
  // not missed.
  template <class P>
  void wait(P&& ready) {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, ready);
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
};

// A missing or failed outcome is recorded as -1, so the list keeps n entries and each value its
// place.
std::vector<int> take_all(ParallelMap<int>& map, std::size_t n) {
  std::vector<int> out;
  for (std::size_t i = 0; i < n; ++i) {
    auto outcome = map.take();
    EXPECT_TRUE(outcome && outcome->ok());
    out.push_back(outcome && outcome->ok() ? outcome->value() : -1);
  }
  return out;
}

TEST(ParallelMap, ResultsComeInSubmissionOrderWhateverOrderJobsEndIn) {
  ThreadPool pool("map-test", 8);
  ParallelMap<int> map(ParallelLimits{4, 1000}, pool);
  Board board;
  bool last_done = false;
  // The first job ends only after the fourth has ended.
  map.submit(1, [&] {
    board.wait([&] { return last_done; });
    return 0;
  });
  map.submit(1, [] { return 1; });
  map.submit(1, [] { return 2; });
  map.submit(1, [&] {
    board.update([&] { last_done = true; });
    return 3;
  });
  EXPECT_EQ(take_all(map, 4), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(map.take().has_value());  // nothing left
}

TEST(ParallelMap, AJobThatThrowsFailsAlone) {
  ThreadPool pool("map-test", 4);
  ParallelMap<int> map(ParallelLimits{2, 1000}, pool);
  map.submit(1, [] { return 7; });
  map.submit(1, []() -> int { throw std::bad_alloc(); });
  map.submit(1, []() -> int { throw std::runtime_error("broken picture"); });
  map.submit(1, [] { return 9; });

  EXPECT_EQ(map.take()->value(), 7);
  auto oom = map.take();
  ASSERT_FALSE(oom->ok());
  EXPECT_TRUE(oom->error().out_of_memory);
  auto broken = map.take();
  ASSERT_FALSE(broken->ok());
  EXPECT_FALSE(broken->error().out_of_memory);
  EXPECT_EQ(broken->error().what, "broken picture");
  EXPECT_EQ(map.take()->value(), 9);
}

TEST(ParallelMap, RunningCostsStayWithinTheBudgetAndALargeJobRunsAlone) {
  ThreadPool pool("map-test", 8);
  // Budget 100: two jobs of 40 fit together, three do not; 500 runs alone.
  const std::vector<std::uint64_t> costs = {40, 40, 40, 500, 40};
  ParallelMap<int> map(ParallelLimits{8, 100}, pool);
  Board board;
  // vector<bool> packs its flags into shared words, so even jobs writing different elements must
  // do so under the board's mutex.
  std::vector<bool> started(costs.size()), released(costs.size());
  std::uint64_t running_cost = 0;
  std::size_t running = 0;
  for (std::size_t i = 0; i < costs.size(); ++i) {
    map.submit(costs[i], [&, i] {
      board.update([&] {
        started[i] = true;
        running_cost += costs[i];
        ++running;
      });
      board.wait([&] { return released[i]; });
      board.update([&] {
        running_cost -= costs[i];
        --running;
      });
      return static_cast<int>(i);
    });
  }
  auto count_started = [&] { return std::count(started.begin(), started.end(), true); };
  auto release = [&](std::size_t i) { board.update([&] { released[i] = true; }); };

  // 40 + 40 = 80 fits in 100; a third 40 would make 120.
  board.wait([&] { return running == 2; });
  board.update([&] { EXPECT_EQ(started, (std::vector<bool>{true, true, false, false, false})); });
  release(0);
  // Waits on the count of starts, which only grows: running is 2 both before job 0 ends and after
  // job 2 starts. Job 0 takes its 40 off before it returns, so the sum is 80 again.
  board.wait([&] { return count_started() == 3; });
  board.update([&] { EXPECT_EQ(running_cost, 80u); });
  release(1);
  release(2);
  board.wait([&] { return started[3]; });
  board.update([&] {
    EXPECT_EQ(running, 1u);  // alone
    EXPECT_FALSE(started[4]);
  });
  release(3);
  // Job 4 may not have started yet; its wait then finds the flag already set.
  release(4);
  EXPECT_EQ(take_all(map, costs.size()), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ParallelMap, TheTakerRunsTheJobWhenNoWorkerIsFree) {
  // The pool's only thread is held, so no worker of the map ever starts.
  ThreadPool pool("map-test", 1);
  Board board;
  bool release = false, held = false;
  pool.submit([&] {
    board.update([&] { held = true; });
    board.wait([&] { return release; });
  });
  board.wait([&] { return held; });
  {
    // The map is destroyed while the pool's thread is still held, so its destructor must not wait
    // for a worker to start.
    ParallelMap<int> map(ParallelLimits{2, 1000}, pool);
    map.submit(1, [] { return 1; });
    map.submit(1, [] { return 2; });
    EXPECT_EQ(take_all(map, 2), (std::vector<int>{1, 2}));
  }
  board.update([&] { release = true; });
  EXPECT_TRUE(pool.wait_idle(std::chrono::seconds(60)));
}

TEST(ParallelMap, ACancelEndsTheWaitAndDropsTheJobsNotStarted) {
  ThreadPool pool("map-test", 4);
  CancelToken cancel;
  Board board;
  bool started = false, release = false, second_ran = false;
  {
    // A limit of one keeps the second job queued while the first is held.
    ParallelMap<int> map(ParallelLimits{1, 1000}, pool, cancel);
    map.submit(1, [&] {
      board.update([&] { started = true; });
      board.wait([&] { return release; });
      return 1;
    });
    map.submit(1, [&] {
      board.update([&] { second_ran = true; });
      return 2;
    });
    // Once a worker runs the first job, take() only waits (it runs a job
    // itself only when no worker has taken it).
    board.wait([&] { return started; });
    // take() blocks this thread, so the cancel comes from another. Whether it lands before or
    // during take(), the answer is empty.
    std::thread canceller([&] { cancel.cancel(); });
    EXPECT_FALSE(map.take().has_value());  // the first job still runs
    canceller.join();
    EXPECT_FALSE(map.take().has_value());
  }
  // The map is gone while its first job still runs; the job is let go and the pool drained before
  // the flags it uses are destroyed.
  board.update([&] { release = true; });
  EXPECT_TRUE(pool.wait_idle(std::chrono::seconds(60)));
  EXPECT_FALSE(second_ran);
}

TEST(TaskCancels, ACancelReachesTheRunningTasksOfItsNameOnly) {
  TaskCancels cancels;
  CancelToken before;
  {
    TaskCancels::Lease a = cancels.enter("analyze_dir");
    TaskCancels::Lease b = cancels.enter("analyze_dir");
    TaskCancels::Lease other = cancels.enter("prepare_video_playback");
    bool woken = false;
    CancelToken::Subscription wake = a.token().on_cancel([&] { woken = true; });
    EXPECT_EQ(cancels.cancel("analyze_dir"), 2u);
    EXPECT_TRUE(a.token().cancelled());
    EXPECT_TRUE(b.token().cancelled());
    EXPECT_TRUE(woken);
    EXPECT_FALSE(other.token().cancelled());
    before = a.token();
  }
  // A run that starts after the cancel is not touched by it.
  EXPECT_EQ(cancels.cancel("analyze_dir"), 0u);
  TaskCancels::Lease later = cancels.enter("analyze_dir");
  EXPECT_FALSE(later.token().cancelled());
  // The copied token outlives its lease and stays cancelled.
  EXPECT_TRUE(before.cancelled());
  // A subscription to a cancelled token runs at once.
  bool at_once = false;
  CancelToken::Subscription s = before.on_cancel([&] { at_once = true; });
  EXPECT_TRUE(at_once);
}

}  // namespace
}  // namespace vellicor
