/*
 * Starts a program and talks to it over three pipes. send() writes to its input, while
 * wait_for_line() and finish() gather output through pump(), which serves both output pipes so
 * that a full one does not stall the child during a wait. Text collects in out_ and err_ for the
 * object's whole life, so finish() also returns what earlier waits read. reaped_ keeps the pid
 * from being waited for or killed twice.
 */
#include "db/codec/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace vellicor::codec_test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  int in[2];
  int out[2];
  int err[2];
  // The child keeps only the copies made by dup2, which lose the close-on-exec flag. If it
  // inherited in[1], it would hold its own input open and never see the end.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up the child's ends, or reading the output would never reach its end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_fd_ = out[0];
  err_fd_ = err[0];
  // The error is the return value, not errno. A throwing constructor runs no destructor, so the
  // descriptors are closed here.
  if (rc != 0) {
    close(in_);
    close(out_fd_);
    close(err_fd_);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  }
}

ChildProcess::~ChildProcess() {
  if (!reaped_) kill_hard();
  if (in_ >= 0) close(in_);
  if (out_fd_ >= 0) close(out_fd_);
  if (err_fd_ >= 0) close(err_fd_);
}

void ChildProcess::send(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop goes on from what was accepted.
    ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the child is gone; its output tells why
    done += static_cast<std::size_t>(n);
  }
}

bool ChildProcess::pump(std::chrono::steady_clock::time_point deadline) {
  // poll skips negative descriptors, so a pipe already closed needs no special case.
  pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
  if (out_fd_ < 0 && err_fd_ < 0) return false;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  int n = poll(fds, 2, static_cast<int>(left.count()));
  // After a signal the caller loops, and the time left is worked out afresh.
  if (n < 0) return errno == EINTR;
  if (n == 0) return false;
  int* fd_of[2] = {&out_fd_, &err_fd_};
  std::string* sink[2] = {&out_, &err_};
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd < 0 || fds[i].revents == 0) continue;
    char buf[65536];
    // A hang-up also sets revents. Buffered text is still read first, and a read of 0 then marks
    // the end.
    ssize_t got = read(fds[i].fd, buf, sizeof buf);
    if (got > 0) {
      sink[i]->append(buf, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      close(*fd_of[i]);
      *fd_of[i] = -1;
    }
  }
  return true;
}

bool ChildProcess::wait_for_line(const std::string& line, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (out_.find(line + "\n") != std::string::npos) return true;
    if (!pump(deadline)) return false;
  }
}

void ChildProcess::reap() {
  if (reaped_) return;
  while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
}

void ChildProcess::kill_hard() {
  if (reaped_) return;
  kill(pid_, SIGKILL);
  reap();
}

ChildProcess::Result ChildProcess::finish(std::chrono::milliseconds timeout) {
  if (in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (pump(deadline)) {
  }
  Result result;
  // A pipe still open after the loop is taken as a time-out, so exited stays false and exit_code
  // -1.
  if (out_fd_ >= 0 || err_fd_ >= 0) {
    kill_hard();  // timed out
  } else {
    reap();
    result.exited = WIFEXITED(status_);
    result.exit_code = result.exited ? WEXITSTATUS(status_) : -1;
  }
  result.out = out_;
  result.err = err_;
  return result;
}

}  // namespace vellicor::codec_test
