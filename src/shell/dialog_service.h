// Native dialogs, as the page's shell operations and the core ask for them.
// The real service shows GTK dialogs; under automation a scripted stand-in
// answers instead (scripted_dialogs.h).
#pragma once

#include <functional>
#include <string>

#include "app/app_error.h"

namespace vellicor {

struct DialogRequest {
  // "dialog.open", "dialog.save", "dialog.message" or "dialog.confirm".
  std::string op;
  // The operation's arguments as the page sent them (docs/bridge.md):
  // open {title?, directory?, multiple?, defaultPath?, filters?},
  // save {title?, defaultPath?, filters?},
  // message {message, title?, kind?}, confirm {message, title?, okLabel?, cancelLabel?}.
  json args;
  // The label of the window the dialog belongs to; "" for none.
  std::string window;
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Shows the dialog and calls done once with the answer: open: a path, a
  // list of paths (multiple) or null; save: a path or null; message: null;
  // confirm: true or false. Called on the main thread; done runs on it.
  virtual void run(const DialogRequest& request, std::function<void(json)> done) = 0;
};

// The answer of a dialog that the user dismissed: false for confirm, null
// otherwise.
json dismissed_dialog_answer(const std::string& op);

}  // namespace vellicor
