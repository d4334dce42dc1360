// The record of one open window of GtkShell, shared by the files that make
// up the shell (windows, app scheme, bridge channels, closing, window
// operations).
#pragma once

#include "shell/gtk_shell.h"

namespace vellicor {

struct GtkShell::Window {
  GtkShell* shell;
  std::uint64_t id;
  std::string label;
  GtkWindow* window;
  WebKitWebView* view;
  WebKitUserContentManager* content;  // owned by the view
  bool closing = false;               // its page is finishing; the label is free
};

}  // namespace vellicor
