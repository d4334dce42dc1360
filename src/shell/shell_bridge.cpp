/*
 * Turns the JSON text of a page's call into a dispatcher command or a shell operation, and its
 * outcome into a reply. Both channels check the size before parsing, then the message's shape and
 * its nesting depth; the shell channel also asks whether the window may use the operation. Invoke
 * calls can be moved to a thread pool, while shell operations call the host directly on the
 * caller's thread. The responder is moved along with the work when the answer comes later, as with
 * commands and dialogs.
 */
#include "shell/shell_bridge.h"

#include <cmath>

#include "app/args.h"
#include "app/json_depth.h"
#include "shell/shell_grants.h"

namespace vellicor {

namespace {

enum class Kind { String, Bool, Number, Array, Any };

// One argument an operation knows. Arguments without a rule are not reported, so a page may send
// extra keys.
struct ArgRule {
  std::string_view key;
  Kind kind;
  bool required;
};

// The names carry their article because check_shell_args puts them straight after "expected ".
std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::String:
      return "a string";
    case Kind::Bool:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::Array:
      return "an array";
    case Kind::Any:
      return "a value";
  }
  return "a value";
}

bool fits(const json& v, Kind kind) {
  switch (kind) {
    case Kind::String:
      return v.is_string();
    case Kind::Bool:
      return v.is_boolean();
    case Kind::Number:
      return v.is_number();
    case Kind::Array:
      return v.is_array();
    case Kind::Any:
      return true;
  }
  return false;
}

// The first argument that is missing or of the wrong kind, as the rejection
// text; an optional argument may be absent or null.
std::optional<std::string> check_shell_args(std::string_view op, const json& args,
                                            std::initializer_list<ArgRule> rules) {
  for (const ArgRule& rule : rules) {
    auto it = args.find(std::string(rule.key));
    // Null counts as left out, except for Kind::Any, where it is a value. So {"title": null}
    // passes for an optional title, while {"message": null} is reported as a missing required key.
    bool absent = it == args.end() || (it->is_null() && rule.kind != Kind::Any);
    std::string reason;
    if (absent) {
      if (!rule.required) continue;
      reason = "missing required key";
    } else if (!fits(*it, rule.kind)) {
      reason = "expected " + std::string(kind_name(rule.kind));
    } else {
      continue;
    }
    // The rules are tried in order and the first failure ends the check. A scale given as text
    // yields "invalid args `scale` for shell operation webview.setZoom: expected a number".
    return "invalid args `" + std::string(rule.key) + "` for shell operation " + std::string(op) + ": " + reason;
  }
  return std::nullopt;
}

struct Message {
  std::string name;
  json args;
  // The argument holding a value nested deeper than kMaxJsonDepth levels,
  // which the parse left out ("" when it stood in args but in no argument).
  std::optional<std::string> too_deep;
};

// Parses {NAME_KEY: string, args?: object}; args defaults to {}. Values are
// parsed within kMaxJsonDepth levels below each argument: one nested deeper
// is refused while parsing, since copying it would overflow the stack.
std::optional<Message> parse_message(std::string_view text, const char* name_key, bool args_must_be_object) {
  // The two extra levels are the message object and its args object, which enclose each argument.
  LimitedJson parsed = parse_json_within(text, kMaxJsonDepth + 2);
  json& v = parsed.value;
  if (v.is_discarded() || !v.is_object()) return std::nullopt;
  auto name = v.find(name_key);
  if (name == v.end() || !name->is_string()) return std::nullopt;
  auto args = v.find("args");
  // Moved, not copied: copying recurses once per level of nesting.
  json a = (args == v.end() || args->is_null()) ? json::object() : std::move(*args);
  // The shell channel insists on an object, since its operations look arguments up by key; the
  // invoke channel lets other values through to the dispatcher.
  if (args_must_be_object && !a.is_object()) return std::nullopt;
  Message msg{name->get<std::string>(), std::move(a), std::nullopt};
  // The path leads to the value that was left out: "args", "payload", "x" names the argument
  // "payload", and "args" alone gives "". A value too deep outside args is not reported, as
  // nothing else of the message is used but the name.
  if (const auto& at = parsed.too_deep_at; at && !at->empty() && at->front() == "args")
    msg.too_deep = at->size() > 1 ? (*at)[1] : "";
  return msg;
}

std::string shell_too_deep_text(const std::string& key, const std::string& op) {
  return "invalid args `" + key + "` for shell operation " + op + ": " + json_too_deep_text();
}

// Measured on the raw text, before parsing spends time or memory on it. A message of exactly
// kMaxCallBytes still passes.
std::optional<std::string> too_large(std::string_view message) {
  if (message.size() <= kMaxCallBytes) return std::nullopt;
  return "the call is too large: " + std::to_string(message.size()) + " bytes (limit " + std::to_string(kMaxCallBytes) +
         ")";
}

// Bad arguments are answered at once and no dialog is run. Otherwise the responder moves into the
// completion callback, so the reply goes out when the dialog service calls it, which may be after
// this function has returned.
void answer_dialog(ShellHost& host, const std::string& window, const Message& msg, Responder respond,
                   std::initializer_list<ArgRule> rules) {
  if (auto bad = check_shell_args(msg.name, msg.args, rules)) return respond(Reply::reject(*bad));
  host.dialogs().run(DialogRequest{msg.name, msg.args, window},
                     [respond = std::move(respond)](json answer) { respond(Reply::ok(std::move(answer))); });
}

Reply answer_dir(std::optional<std::string> dir, const char* what) {
  if (!dir) return Reply::reject(std::string("the ") + what + " directory could not be resolved");
  return Reply::ok(*dir);
}

}  // namespace

void handle_invoke_message(Dispatcher& dispatcher, const std::string& window, std::string_view message,
                           Responder respond) {
  if (auto big = too_large(message)) return respond(Reply::reject(*big));
  auto msg = parse_message(message, "cmd", false);
  if (!msg) return respond(Reply::reject("invalid message: expected {cmd: string, args?: object}"));
  // The name is still needed for this text, so the check has to come before the moves below.
  if (msg->too_deep) return respond(Reply::reject(invalid_args_text(*msg->too_deep, msg->name, json_too_deep_text())));
  dispatcher.handle(Invoke{std::move(msg->name), Payload::of_json(std::move(msg->args)), std::move(respond), window});
}

// The window label and the message are taken by value and moved into the task, which may outlive
// the caller's frame. The dispatcher is held by reference and must outlive the tasks in the pool.
// The lambda is mutable so that it can move the responder on.
void deliver_invoke_message(Dispatcher& dispatcher, ThreadPool& pool, std::string window, std::string message,
                            Responder respond) {
  pool.submit(
      [&dispatcher, window = std::move(window), message = std::move(message), respond = std::move(respond)]() mutable {
        handle_invoke_message(dispatcher, window, message, std::move(respond));
      });
}

void handle_shell_message(ShellHost& host, const std::string& window, std::string_view message, Responder respond) {
  if (auto big = too_large(message)) return respond(Reply::reject(*big));
  auto parsed = parse_message(message, "op", true);
  if (!parsed) return respond(Reply::reject("invalid message: expected {op: string, args?: object}"));
  const Message& msg = *parsed;
  const std::string& op = msg.name;
  // Permission comes before the depth and argument checks, so a refused operation gets the same
  // refusal whatever its arguments are.
  if (!shell_op_allowed(window, op)) return respond(Reply::reject(shell_op_refusal(op, window)));
  if (msg.too_deep) return respond(Reply::reject(shell_too_deep_text(*msg.too_deep, op)));

  using Q = ShellHost::WindowQuery;
  if (op == "app.version") return respond(Reply::ok(kAppVersion));
  if (op == "app.name") return respond(Reply::ok(kAppName));
  if (op == "window.label") return respond(Reply::ok(window));
  if (op == "window.close") {
    // Answer first: the page goes away with the window.
    respond(Reply::ok());
    return host.close_window(window);
  }
  using Action = void (ShellHost::*)(const std::string&);
  // These operations need nothing but the label and return nothing, so one loop serves them all.
  // The page gets ok even when the window no longer exists.
  const std::pair<std::string_view, Action> actions[] = {
      {"window.minimize", &ShellHost::minimize_window},
      {"window.toggleMaximize", &ShellHost::toggle_maximize_window},
      {"window.startDragging", &ShellHost::start_dragging_window},
      {"window.setFocus", &ShellHost::focus_window},
  };
  for (const auto& [name, action] : actions) {
    if (op != name) continue;
    (host.*action)(window);
    return respond(Reply::ok());
  }
  if (op == "window.isMaximized") return respond(Reply::ok(host.query_window(window, Q::Maximized)));
  if (op == "window.isFullscreen") return respond(Reply::ok(host.query_window(window, Q::Fullscreen)));
  if (op == "window.isFocused") return respond(Reply::ok(host.query_window(window, Q::Focused)));
  if (op == "webview.setZoom") {
    if (auto bad = check_shell_args(op, msg.args, {{"scale", Kind::Number, true}})) return respond(Reply::reject(*bad));
    // msg.args is const, and operator[] on a const object requires the key to exist; the check
    // above guarantees that and the number type.
    double scale = msg.args["scale"].get<double>();
    // The order matters: the host sees the factor only when it is finite and above zero. A scale
    // of 0 is refused here, and a missing window is refused through set_zoom's false.
    if (!std::isfinite(scale) || scale <= 0 || !host.set_zoom(window, scale))
      return respond(Reply::reject("the zoom factor " + msg.args["scale"].dump() + " was refused"));
    return respond(Reply::ok());
  }
  // Only the outer kinds are checked: filters must be an array, but its elements go to the dialog
  // service unexamined.
  if (op == "dialog.open")
    return answer_dialog(host, window, msg, std::move(respond),
                         {{"title", Kind::String, false},
                          {"directory", Kind::Bool, false},
                          {"multiple", Kind::Bool, false},
                          {"defaultPath", Kind::String, false},
                          {"filters", Kind::Array, false}});
  if (op == "dialog.save")
    return answer_dialog(
        host, window, msg, std::move(respond),
        {{"title", Kind::String, false}, {"defaultPath", Kind::String, false}, {"filters", Kind::Array, false}});
  if (op == "dialog.message")
    return answer_dialog(
        host, window, msg, std::move(respond),
        {{"message", Kind::String, true}, {"title", Kind::String, false}, {"kind", Kind::String, false}});
  if (op == "dialog.confirm")
    return answer_dialog(host, window, msg, std::move(respond),
                         {{"message", Kind::String, true},
                          {"title", Kind::String, false},
                          {"okLabel", Kind::String, false},
                          {"cancelLabel", Kind::String, false}});
  if (op == "path.documentDir") return respond(answer_dir(host.documents_dir(), "documents"));
  if (op == "path.homeDir") return respond(answer_dir(host.home_dir(), "home"));
  if (op == "event.emit") {
    if (auto bad = check_shell_args(op, msg.args, {{"event", Kind::String, true}, {"payload", Kind::Any, false}}))
      return respond(Reply::reject(*bad));
    auto payload = msg.args.find("payload");
    // An absent payload is sent as null, just like an explicit null. Copying the payload recurses
    // once per level, which the depth check above keeps bounded.
    host.emit_event(msg.args["event"].get<std::string>(), payload == msg.args.end() ? json(nullptr) : *payload);
    return respond(Reply::ok());
  }
  // An operation that was allowed but matches no branch above ends here, so its call still gets a
  // reply.
  respond(Reply::reject(shell_op_refusal(op, window)));
}

}  // namespace vellicor
