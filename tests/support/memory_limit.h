// Running a piece of a test in a forked child whose address space may grow
// only by a given budget (RLIMIT_AS), so that a step that would allocate
// without bound ends in that child, not in the test runner. The child runs
// the body alone (no other thread is copied into it) and sends back the
// text the body answers, or "std::bad_alloc" when an allocation failed. A
// run given a deadline kills a child that has not answered by then (a body
// that never ends fails the test instead of hanging it).
//
// In the child only the forking thread exists: a body must not rely on the
// process-wide runtime's pools (it passes a ThreadPool of its own).
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>

namespace vellicor::testing {

// What came back from the child.
struct LimitedRun {
  bool exited = false;     // false: the child died (a signal, an abort) or was killed
  bool timed_out = false;  // the child was killed at the deadline
  std::string text;        // what the body answered
};

// The address space the process uses now, in bytes.
inline std::uint64_t address_space_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Runs body in a child whose address space may grow by `budget` bytes over
// what it uses at the fork; waits for it for at most `deadline` when given.
inline LimitedRun run_with_memory_budget(std::uint64_t budget, const std::function<std::string()>& body,
                                         std::optional<std::chrono::seconds> deadline = std::nullopt) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(pipe_fds[0]);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = address_space_bytes() + budget;
    std::string text;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
      text = "setrlimit failed";
    } else {
      try {
        text = body();
      } catch (const std::bad_alloc&) {
        text = "std::bad_alloc";
      }
    }
    for (std::size_t done = 0; done < text.size();) {
      ssize_t n = ::write(pipe_fds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  LimitedRun run;
  const auto end = std::chrono::steady_clock::now() + deadline.value_or(std::chrono::seconds(0));
  char buf[4096];
  for (;;) {
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd ready{pipe_fds[0], POLLIN, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
        ::kill(pid, SIGKILL);
        run.timed_out = true;
        break;
      }
    }
    ssize_t n = ::read(pipe_fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exited = !run.timed_out && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace vellicor::testing
