// Launchers for tests: one that cannot start anything, and one that starts
// real children and remembers their pids.
#pragma once

#include <mutex>
#include <vector>

#include "platform/process/process.h"

namespace vellicor::testing {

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
    remember(command);
    return system_processes().run_captured(command);
  }
  Result<std::unique_ptr<ChildProcess>, SpawnError> spawn_piped(const ProcessCommand& command) override {
    remember(command);
    auto child = system_processes().spawn_piped(command);
    if (child.ok()) {
      std::lock_guard<std::mutex> lock(mutex_);
      pids_.push_back(child.value()->pid());
    }
    return child;
  }
  std::vector<ProcessCommand> commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
  }
  std::vector<pid_t> pids() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pids_;
  }

 private:
  void remember(const ProcessCommand& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(command);
  }
  mutable std::mutex mutex_;
  std::vector<ProcessCommand> commands_;
  std::vector<pid_t> pids_;
};

}  // namespace vellicor::testing
