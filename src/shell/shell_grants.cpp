/*
 * Decides by a linear search of one constant table whether a window may call a shell operation,
 * and separately words the refusal. The functions share no state and neither calls the other.
 */
#include "shell/shell_grants.h"

#include <array>

namespace vellicor {

namespace {

struct Grant {
  std::string_view op;
  bool main;
  bool viewer;
};

// The count is part of the type: a twentieth row does not compile until it is raised.
constexpr std::array<Grant, 19> kGrants{{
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
}};

}  // namespace

bool shell_op_allowed(std::string_view window_label, std::string_view op) {
  for (const Grant& g : kGrants) {
    // Names match exactly, case included. "window.setFocus" from "main" reaches its row and yields
    // false, just as an unlisted name does after the loop.
    if (g.op != op) continue;
    if (window_label == "main") return g.main;
    if (window_label == "viewer") return g.viewer;
    return false;
  }
  return false;
}

std::string shell_op_refusal(std::string_view op, std::string_view window_label) {
  return "shell operation " + std::string(op) + " is not allowed in window " + std::string(window_label);
}

}  // namespace vellicor
