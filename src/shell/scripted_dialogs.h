// The stand-in for native dialogs under automation: the answers come from a
// JSON file holding an array (a queue). Each dialog takes the first element
// and writes the rest back, so a test may refill the file at any time. A
// missing, unreadable or empty queue answers as a dismissed dialog
// (dismissed_dialog_answer). Answers are handed back as they are stored.
#pragma once

#include <filesystem>
#include <mutex>

#include "shell/dialog_service.h"

namespace vellicor {

class ScriptedDialogs : public DialogService {
 public:
  explicit ScriptedDialogs(std::filesystem::path script) : script_(std::move(script)) {}
  void run(const DialogRequest& request, std::function<void(json)> done) override;

 private:
  std::filesystem::path script_;
  std::mutex mutex_;
};

}  // namespace vellicor
