/*
 * Starts programs with posix_spawn and collects their output and exit status. Both launcher
 * methods hand the write end of a pipe to spawn and close the parent's copy; run_captured then
 * drains its pipes and waits, while spawn_piped gives the read end to a SystemChild that the
 * caller drives. SystemChild notes in reaped_ that the pid is no longer its own, and its waits and
 * kill check that first.
 */
#include "platform/process/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace vellicor {

namespace {

SpawnError spawn_error_from_errno(int code) { return SpawnError{code}; }

ExitStatus decode_status(int raw) {
  if (WIFEXITED(raw)) return ExitStatus{true, WEXITSTATUS(raw)};
  // Exit code 3 gives {true, 3}; death by SIGKILL gives {false, 9}.
  return ExitStatus{false, WIFSIGNALED(raw) ? WTERMSIG(raw) : 0};
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  // The -1 lets a destructor run after an early close without closing a number that may meanwhile
  // belong to another file.
  fd = -1;
}

// A pipe whose both ends are close-on-exec; the child receives copies
// through dup2, which clears the flag on the copy.
struct Pipe {
  int read = -1;
  int write = -1;
  ~Pipe() {
    close_fd(read);
    close_fd(write);
  }
};

Result<void, SpawnError> open_pipe(Pipe& p) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return spawn_error_from_errno(errno);
  p.read = fds[0];
  p.write = fds[1];
  return {};
}

// Starts program with stdin from /dev/null and the given descriptors as
// standard output and error (-1 keeps the parent's).
Result<pid_t, SpawnError> spawn(const ProcessCommand& command, int out_fd, int err_fd) {
  // The child would read an argument only up to a NUL byte and act on the
  // shorter text; such a command is not started.
  auto has_nul = [](const std::string& s) { return s.find('\0') != std::string::npos; };
  if (has_nul(command.program) || std::any_of(command.args.begin(), command.args.end(), has_nul))
    return SpawnError{EINVAL};
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(command.program.c_str()));
  for (const auto& a : command.args) argv.push_back(const_cast<char*>(a.c_str()));
  // The null pointer marks the end of the list. The entries point into command's strings, which
  // must stay unchanged until posix_spawn returns.
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  if (err_fd >= 0) posix_spawn_file_actions_adddup2(&actions, err_fd, STDERR_FILENO);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t empty, defaults;
  sigemptyset(&empty);
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so a parent that ignores SIGPIPE would otherwise
  // pass that on, and the child would not be stopped by writing to a closed pipe.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  int rc = posix_spawn(&pid, command.program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself and does not report it through errno.
  if (rc != 0) return spawn_error_from_errno(rc);
  return pid;
}

Result<ExitStatus, SpawnError> wait_for(pid_t pid) {
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0) {
    if (errno != EINTR) return spawn_error_from_errno(errno);
  }
  return decode_status(raw);
}

class SystemChild : public ChildProcess {
 public:
  SystemChild(pid_t pid, int out) : pid_(pid), out_(out) {}
  ~SystemChild() override {
    close_fd(out_);
    if (!reaped_) {
      kill();
      (void)wait();
    }
  }

  int release_stdout() override {
    int fd = out_;
    out_ = -1;
    return fd;
  }

  Result<std::optional<ExitStatus>, SpawnError> try_wait() override {
    // The system hands out a child's status only once, so later calls answer from status_.
    if (reaped_) return std::optional<ExitStatus>(status_);
    int raw = 0;
    pid_t r = ::waitpid(pid_, &raw, WNOHANG);
    if (r < 0) return lost(errno);
    // With WNOHANG, 0 means that the child is still running.
    if (r == 0) return std::optional<ExitStatus>();
    reaped_ = true;
    status_ = decode_status(raw);
    return std::optional<ExitStatus>(status_);
  }

  void kill() override {
    if (!reaped_) ::kill(pid_, SIGKILL);
  }

  Result<ExitStatus, SpawnError> wait() override {
    if (reaped_) return status_;
    auto r = wait_for(pid_);
    if (!r.ok()) return lost(r.error().code);
    reaped_ = true;
    status_ = r.value();
    return r;
  }

  pid_t pid() const override { return pid_; }

 private:
  // A failed wait; ECHILD means the pid is no longer our child, so it must
  // never be signalled again.
  SpawnError lost(int code) {
    if (code == ECHILD) reaped_ = true;
    return spawn_error_from_errno(code);
  }

  pid_t pid_;
  int out_;
  bool reaped_ = false;
  ExitStatus status_;
};

// Reads both pipes until both are closed, without letting either fill up.
Result<void, SpawnError> drain(int out_fd, int err_fd, std::string& out, std::string& err) {
  struct pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return spawn_error_from_errno(errno);
    }
    for (int i = 0; i < 2; ++i) {
      // The closing of the write end may show as POLLHUP without POLLIN, so that too must lead to
      // the read that finds the end of the stream.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // poll skips negative descriptors, so a finished pipe no longer wakes the loop while the
        // other is still open.
        fds[i].fd = -1;
        --open;
      } else {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      }
    }
  }
  return {};
}

class SystemLauncher : public ProcessLauncher {
 public:
  Result<ProcessOutput, SpawnError> run_captured(const ProcessCommand& command) override {
    Pipe out, err;
    if (auto r = open_pipe(out); !r.ok()) return r.error();
    if (auto r = open_pipe(err); !r.ok()) return r.error();
    auto pid = spawn(command, out.write, err.write);
    if (!pid.ok()) return pid.error();
    // As long as the parent holds a write end, the read end never reaches end of file and drain
    // would not return.
    close_fd(out.write);
    close_fd(err.write);
    // Made before draining, so that an early return kills and reaps the child. It gets -1 because
    // the Pipe keeps the read end.
    SystemChild child(pid.value(), -1);
    ProcessOutput output;
    if (auto r = drain(out.read, err.read, output.out, output.err); !r.ok()) return r.error();
    auto status = child.wait();
    if (!status.ok()) return status.error();
    output.status = status.value();
    return output;
  }

  Result<std::unique_ptr<ChildProcess>, SpawnError> spawn_piped(const ProcessCommand& command) override {
    Pipe out;
    if (auto r = open_pipe(out); !r.ok()) return r.error();
    auto pid = spawn(command, out.write, -1);
    if (!pid.ok()) return pid.error();
    close_fd(out.write);
    int read_end = out.read;
    // Ownership moves to SystemChild; without this the Pipe destructor would close the descriptor
    // under it.
    out.read = -1;
    return std::unique_ptr<ChildProcess>(std::make_unique<SystemChild>(pid.value(), read_end));
  }
};

}  // namespace

ProcessLauncher& system_processes() {
  // The launcher is never deleted, so destructors of static objects can still use it at exit.
  static SystemLauncher* launcher = new SystemLauncher();
  return *launcher;
}

}  // namespace vellicor
