// The page side of the bridge (docs/bridge.md): the two channels of every
// window, "invoke" (program commands) and "shell" (shell
// operations), turned into replies. Every call is answered exactly once
// through its responder, with the envelope {ok:true,value} or
// {ok:false,error} where error is an AppError object or a plain text.
//
// Plain texts of the channels themselves:
//   "the call is too large: N bytes (limit 67108864)"       invoke, shell
//   "invalid message: expected {cmd: string, args?: object}" invoke
//   "invalid message: expected {op: string, args?: object}"  shell
//   "shell operation OP is not allowed in window LABEL"      shell, refused op
//   "invalid args `KEY` for shell operation OP: REASON"      shell, bad argument
//                                                            (an event payload nested deeper
//                                                            than 256 levels included)
//   "the zoom factor X was refused"                          webview.setZoom with a
//                                                            factor that is not a positive
//                                                            finite number, or refused
//   "the DIR directory could not be resolved"                path.* without one
// and those of the dispatcher ("Command NAME not found", "invalid args ...").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_channel.h"
#include "app/dispatcher.h"
#include "app/runtime.h"
#include "shell/dialog_service.h"

namespace vellicor {

inline constexpr std::size_t kMaxCallBytes = 64u << 20;
inline constexpr const char* kAppVersion = "2.1.3";
inline constexpr const char* kAppName = "Vellicor";

// What the shell operations do to windows; the GTK shell implements it and
// tests replace it. Called on the main thread. A label without a window is
// ignored (queries answer false).
class ShellHost {
 public:
  enum class WindowQuery { Maximized, Fullscreen, Focused };
  virtual ~ShellHost() = default;
  virtual void close_window(const std::string& label) = 0;
  virtual void minimize_window(const std::string& label) = 0;
  virtual void toggle_maximize_window(const std::string& label) = 0;
  virtual void start_dragging_window(const std::string& label) = 0;
  virtual void focus_window(const std::string& label) = 0;
  virtual bool query_window(const std::string& label, WindowQuery query) = 0;
  // False when the view refuses the factor.
  virtual bool set_zoom(const std::string& label, double scale) = 0;
  virtual DialogService& dialogs() = 0;
  virtual std::optional<std::string> documents_dir() = 0;
  virtual std::optional<std::string> home_dir() = 0;
  // Delivers an event to every window.
  virtual void emit_event(const std::string& name, const json& payload) = 0;
};

// Handles one message of the "invoke" channel (its JSON text) from the window
// labelled window.
void handle_invoke_message(Dispatcher& dispatcher, const std::string& window, std::string_view message,
                           Responder respond);

// Hands one message of the "invoke" channel to pool, where it is handled as
// handle_invoke_message does: the caller (the GTK main thread) never parses
// a call nor runs a command body, so a slow disk or a large folder never
// holds the window. The reply reaches respond from the thread that answers.
void deliver_invoke_message(Dispatcher& dispatcher, ThreadPool& pool, std::string window, std::string message,
                            Responder respond);

// Handles one message of the "shell" channel (its JSON text) from the window
// labelled window.
void handle_shell_message(ShellHost& host, const std::string& window, std::string_view message, Responder respond);

}  // namespace vellicor
