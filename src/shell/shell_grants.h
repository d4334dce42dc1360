// Which shell operations each window may call. The program's own commands are
// not in this table: every window may call every command.
//
//   op                                       main  viewer
//   app.version, app.name, window.label        yes   yes
//   window.close                               yes   yes
//   window.minimize / toggleMaximize /
//     startDragging                            yes   no
//   window.setFocus                            no    yes
//   window.isMaximized / isFullscreen /
//     isFocused                                yes   yes
//   webview.setZoom                            yes   no
//   dialog.open / save / message / confirm     yes   no
//   path.documentDir, path.homeDir             yes   yes
//   event.emit                                 yes   yes
//
// Any other operation, and any other window label, is refused.
#pragma once

#include <string>
#include <string_view>

namespace vellicor {

bool shell_op_allowed(std::string_view window_label, std::string_view op);

// "shell operation OP is not allowed in window LABEL"
std::string shell_op_refusal(std::string_view op, std::string_view window_label);

}  // namespace vellicor
