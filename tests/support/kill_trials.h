// Kills a writer at many points of its work: each trial forks a child that
// runs `work` and is killed with SIGKILL after a pseudo-random delay between
// none and a little more than one whole run of the work (measured first in
// a child that is left to finish), so that the kills fall before, during and
// after the writing. `check` then looks at what the killed child left. The
// delays come from a fixed seed; the checks hold wherever a kill falls, so a
// busy machine changes only where the kills land, never the verdict.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace vellicor::testing {

namespace kill_trials_detail {

// Forks a child that runs work and exits; answers its pid once it has
// started, or -1.
inline pid_t start_child(const std::function<void()>& work) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    char started = 1;
    (void)!::write(ready[1], &started, 1);
    work();
    ::_exit(0);
  }
  ::close(ready[1]);
  char started = 0;
  if (child > 0 && ::read(ready[0], &started, 1) != 1) child = -1;
  ::close(ready[0]);
  return child;
}

}  // namespace kill_trials_detail

// Runs `trials` trials of prepare, then work in a child killed at a random
// point, then check(trial). The child must not use the test's threads.
inline void run_kill_trials(int trials, const std::function<void()>& prepare, const std::function<void()>& work,
                            const std::function<void(int)>& check) {
  prepare();
  const auto began = std::chrono::steady_clock::now();
  pid_t whole = kill_trials_detail::start_child(work);
  ASSERT_GT(whole, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(whole, &status, 0), whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the uninterrupted run failed";
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
  check(-1);
  std::mt19937 random(52);
  std::uniform_int_distribution<long long> delay(0, span.count() + span.count() / 5);
  for (int trial = 0; trial < trials; ++trial) {
    prepare();
    pid_t child = kill_trials_detail::start_child(work);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    check(trial);
  }
}

}  // namespace vellicor::testing
