/*
 * Answers a dialog from the front of a queue file, which is read afresh and rewritten for each
 * request under the mutex.
 */
#include "shell/scripted_dialogs.h"

#include "platform/file_io.h"

namespace vellicor {

json dismissed_dialog_answer(const std::string& op) { return op == "dialog.confirm" ? json(false) : json(nullptr); }

void ScriptedDialogs::run(const DialogRequest& request, std::function<void(json)> done) {
  json answer = dismissed_dialog_answer(request.op);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto text = read_file_bytes(script_);
    // Parsing without exceptions turns malformed text into a discarded value, which is no array,
    // so the dismissed answer stands.
    json queue = text ? json::parse(*text, nullptr, false) : json();
    if (queue.is_array() && !queue.empty()) {
      answer = queue.front();
      queue.erase(queue.begin());
      (void)replace_file(script_, queue.dump());
    }
  }
  // The callback runs after the lock is released, so it may start another dialog without
  // deadlocking.
  done(std::move(answer));
}

}  // namespace vellicor
