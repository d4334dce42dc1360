// Launchers for tests: one that cannot start anything, and one that starts
// real children and remembers their pids and how the piped ones ended.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/process/process.h"

namespace vellicor::testing {

// Stands in for the system launcher where a test needs a start to fail or wants to see what was
// started. The failing launcher answers both ways of starting with one fixed error code. The
// recording launcher notes the command, passes it to system_processes(), and wraps a piped child
// so that its exit status is noted when the caller reaps it. Commands and pids share one mutex;
// the endings have their own, because children report to them directly.
class FailingProcesses : public ProcessLauncher {
 public:
  explicit FailingProcesses(int code) : code_(code) {}
  Result<ProcessOutput, SpawnError> run_captured(const ProcessCommand&) override { return SpawnError{code_}; }
  Result<std::unique_ptr<ChildProcess>, SpawnError> spawn_piped(const ProcessCommand&) override {
    return SpawnError{code_};
  }

 private:
  int code_;
};

class RecordingProcesses : public ProcessLauncher {
 public:
  Result<ProcessOutput, SpawnError> run_captured(const ProcessCommand& command) override {
    // Noted before the start, so a command that fails to start is in commands() but has no pid.
    remember(command);
    return system_processes().run_captured(command);
  }
  Result<std::unique_ptr<ChildProcess>, SpawnError> spawn_piped(const ProcessCommand& command) override {
    remember(command);
    auto child = system_processes().spawn_piped(command);
    if (!child.ok()) return child;
    // Taken after remember() has released the same mutex; it is not recursive, so holding it
    // across that call would deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    pids_.push_back(child.value()->pid());
    return std::unique_ptr<ChildProcess>(std::make_unique<RecordedChild>(std::move(child).value(), endings_));
  }
  // Returns a copy made under the lock, so the caller can walk it while other threads start
  // processes.
  std::vector<ProcessCommand> commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
  }
  std::vector<pid_t> pids() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pids_;
  }
  // How the piped children ended, in the order they were reaped.
  std::vector<ExitStatus> endings() const { return endings_->get(); }

 private:
  struct Endings {
    std::mutex mutex;
    std::vector<ExitStatus> list;
    void add(ExitStatus status) {
      std::lock_guard<std::mutex> lock(mutex);
      list.push_back(status);
    }
    std::vector<ExitStatus> get() {
      std::lock_guard<std::mutex> lock(mutex);
      return list;
    }
  };
  // A real child whose ending, once reaped, is added to the endings.
  class RecordedChild : public ChildProcess {
   public:
    RecordedChild(std::unique_ptr<ChildProcess> child, std::shared_ptr<Endings> endings)
        : child_(std::move(child)), endings_(std::move(endings)) {}
    int release_stdout() override { return child_->release_stdout(); }
    Result<std::optional<ExitStatus>, SpawnError> try_wait() override {
      auto state = child_->try_wait();
      // An empty value means the child still runs; polling it adds nothing.
      if (state.ok() && state.value()) endings_->add(*state.value());
      return state;
    }
    // Adds no ending itself. The status is noted once wait() or try_wait() reports it.
    void kill() override { child_->kill(); }
    Result<ExitStatus, SpawnError> wait() override {
      auto status = child_->wait();
      if (status.ok()) endings_->add(status.value());
      return status;
    }
    pid_t pid() const override { return child_->pid(); }

   private:
    std::unique_ptr<ChildProcess> child_;
    std::shared_ptr<Endings> endings_;
  };

  void remember(const ProcessCommand& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(command);
  }
  mutable std::mutex mutex_;
  std::vector<ProcessCommand> commands_;
  std::vector<pid_t> pids_;
  // Shared with each recorded child, so a child that outlives the launcher can still report its
  // ending.
  std::shared_ptr<Endings> endings_ = std::make_shared<Endings>();
};

}  // namespace vellicor::testing
