// The native dialogs: GTK file choosers and message dialogs, shown without
// blocking the main loop. The parent window is looked up by label when the
// dialog opens (none when the label has no window).
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "shell/dialog_service.h"

namespace vellicor {

class GtkDialogs : public DialogService {
 public:
  using ParentLookup = std::function<GtkWindow*(const std::string& label)>;
  explicit GtkDialogs(ParentLookup parent) : parent_(std::move(parent)) {}
  void run(const DialogRequest& request, std::function<void(json)> done) override;

 private:
  ParentLookup parent_;
};

}  // namespace vellicor
