// A child process with pipes on its standard input, output and error, for
// driving the SQLCipher peers from the interoperability tests.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace vellicor::codec_test {

class ChildProcess {
 public:
  // Starts argv[0] (searched in PATH). Throws std::runtime_error when it
  // cannot be started.
  explicit ChildProcess(const std::vector<std::string>& argv);
  // Kills the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void send(const std::string& text);
  // Reads standard output until a line equal to `line` arrived; false on
  // end of output or time-out.
  bool wait_for_line(const std::string& line, std::chrono::milliseconds timeout);
  // Kills the child with SIGKILL (a crash in the middle of its work).
  void kill_hard();

  struct Result {
    bool exited = false;  // false: killed or timed out
    int exit_code = -1;
    std::string out;
    std::string err;
  };
  // Closes standard input and collects everything until the child exits.
  Result finish(std::chrono::milliseconds timeout);

 private:
  // Moves available output into out_/err_; false when both pipes are closed
  // or `deadline` passed.
  bool pump(std::chrono::steady_clock::time_point deadline);
  void reap();

  pid_t pid_ = -1;
  int in_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  int status_ = 0;
  bool reaped_ = false;
  std::string out_;
  std::string err_;
};

}  // namespace vellicor::codec_test
