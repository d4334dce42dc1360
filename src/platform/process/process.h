// Child processes behind a narrow interface, so tests can replace them.
//
// Every child is started with posix_spawn from an absolute program path and
// an argument vector (never a shell), standard input from /dev/null, the
// default disposition of SIGPIPE and an empty signal mask. Descriptors of the
// parent are close-on-exec and do not leak into the child.
//
// A SpawnError carries the errno of the failure; ENOENT means the program
// itself was not found, EINVAL that the program or an argument holds a NUL
// byte (the child would see it cut short, so it is not started).
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/result.h"

namespace vellicor {

struct ProcessCommand {
  std::string program;            // absolute path of the program
  std::vector<std::string> args;  // arguments after argv[0]
};

struct SpawnError {
  int code = 0;  // errno
};

// How a child ended.
struct ExitStatus {
  bool exited = false;  // ended by exit(); otherwise by a signal
  int code = 0;         // exit code when exited, else the signal number
  bool success() const { return exited && code == 0; }
};

// Everything a child printed, and how it ended.
struct ProcessOutput {
  ExitStatus status;
  std::string out;
  std::string err;
};

// A running child whose standard output is a pipe to the parent. Its
// standard error is the parent's. Destroying an unreaped child kills and
// reaps it, so no child outlives its handle.
class ChildProcess {
 public:
  virtual ~ChildProcess() = default;
  // The read end of the child's standard output; the handle stops owning it
  // (the caller closes it).
  virtual int release_stdout() = 0;
  // Non-blocking query: the exit status once the child has ended (it is then
  // reaped), nullopt while it runs, or the errno of a failed query.
  virtual Result<std::optional<ExitStatus>, SpawnError> try_wait() = 0;
  // Sends SIGKILL unless the child has already been reaped (a reaped pid may
  // belong to another process by now). Failures are ignored.
  virtual void kill() = 0;
  // Blocks until the child ends (interrupted waits are retried) and reaps it.
  virtual Result<ExitStatus, SpawnError> wait() = 0;
  virtual pid_t pid() const = 0;
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Runs the command to its end and collects its whole standard output and
  // standard error. Fails only when the child cannot be started or watched.
  virtual Result<ProcessOutput, SpawnError> run_captured(const ProcessCommand& command) = 0;
  // Starts the command with its standard output piped to the parent.
  virtual Result<std::unique_ptr<ChildProcess>, SpawnError> spawn_piped(const ProcessCommand& command) = 0;
};

// The launcher of the real operating system; lives as long as the process.
ProcessLauncher& system_processes();

}  // namespace vellicor
