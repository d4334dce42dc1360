/*
 * Checks the table of shell operations each window may use, row by row, and the text of a refusal.
 * Permission depends on the pair of window label and operation name, and whatever is not listed
 * for a window is denied.
 */
#include "shell/shell_grants.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(ShellGrants, ResolvedTableForBothWindows) {
  struct Case {
    const char* op;
    bool main;
    bool viewer;
  };
  // Neither window's grants contain the other's: setFocus belongs to the viewer alone, minimize to
  // main alone. The last three rows are names without a grant, the empty one included.
  const Case cases[] = {
      {"app.version", true, true},
      {"app.name", true, true},
      {"window.label", true, true},
      {"window.close", true, true},
      {"window.minimize", true, false},
      {"window.toggleMaximize", true, false},
      {"window.startDragging", true, false},
      {"window.setFocus", false, true},
      {"window.isMaximized", true, true},
      {"window.isFullscreen", true, true},
      {"window.isFocused", true, true},
      {"webview.setZoom", true, false},
      {"dialog.open", true, false},
      {"dialog.save", true, false},
      {"dialog.message", true, false},
      {"dialog.confirm", true, false},
      {"path.documentDir", true, true},
      {"path.homeDir", true, true},
      {"event.emit", true, true},
      {"window.setTitle", false, false},
      {"window.create", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell_op_allowed("main", c.op), c.main) << c.op;
    EXPECT_EQ(shell_op_allowed("viewer", c.op), c.viewer) << c.op;
    // A label other than the two known ones gets nothing, even for operations both windows share.
    EXPECT_FALSE(shell_op_allowed("other", c.op)) << c.op;
  }
  EXPECT_EQ(shell_op_refusal("window.minimize", "viewer"),
            "shell operation window.minimize is not allowed in window viewer");
}

}  // namespace
}  // namespace vellicor
