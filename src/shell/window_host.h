// WindowHost: the windows of the application as commands see them
// (ctx.windows). Windows are named by label: "main" (the page index.html)
// and "viewer" (index.html?view=viewer). Every method may be called from any
// thread; the work happens on the main loop, and the methods that answer
// wait for it there.
#pragma once

#include <string>

#include "app/result.h"

namespace vellicor {

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Whether a window with the label is open.
  virtual bool has_window(const std::string& label) = 0;

  // Asks the window to close and returns without waiting for it to go; no
  // effect when no such window is open.
  virtual void close_window(const std::string& label) = 0;

  // Shows the window and gives it the input focus; no effect when none.
  virtual void focus_window(const std::string& label) = 0;

  // Opens a window on an address relative to the application
  // ("index.html?view=viewer") with the title and the shell's default size,
  // and returns once it exists. Fails with "WINDOW.CREATE_FAILED" and the
  // text "a window with label `LABEL` already exists" when the label is in
  // use.
  virtual Status create_window(const std::string& label, const std::string& address, const std::string& title) = 0;
};

}  // namespace vellicor
