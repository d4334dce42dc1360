/*
 * Drives the two message channels between a page and the program: shell operations, which go to a
 * host object, and commands, which go through a dispatcher to registered handlers. Messages enter
 * as JSON text and leave as an envelope with ok and either value or error. Fakes record what
 * reaches the host, so the tests can also show that a refused call had no effect. One test uses a
 * thread pool; the others expect the reply before the handling function returns.
 */
#include "shell/shell_bridge.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <thread>

namespace vellicor {
namespace {

// Keeps a copy of each request and calls back at once with a fixed answer, so a dialog operation
// completes within the call that started it.
class FakeDialogs : public DialogService {
 public:
  std::vector<DialogRequest> requests;
  json answer = "/picked/file.mp4";
  void run(const DialogRequest& request, std::function<void(json)> done) override {
    requests.push_back(request);
    done(answer);
  }
};

// Writes window actions and events into one list of strings, which lets a test compare their
// order, target window and arguments in a single check.
class FakeHost : public ShellHost {
 public:
  std::vector<std::string> calls;
  FakeDialogs fake_dialogs;
  std::optional<std::string> home = "/home/u";
  void close_window(const std::string& l) override { calls.push_back("close " + l); }
  void minimize_window(const std::string& l) override { calls.push_back("minimize " + l); }
  void toggle_maximize_window(const std::string& l) override { calls.push_back("toggle " + l); }
  void start_dragging_window(const std::string& l) override { calls.push_back("drag " + l); }
  void focus_window(const std::string& l) override { calls.push_back("focus " + l); }
  bool query_window(const std::string& l, WindowQuery q) override {
    calls.push_back("query " + l);
    // Only the focus query is true, so a bridge that mixed up the queries would give the wrong
    // answer for isFocused or isMaximized.
    return q == WindowQuery::Focused;
  }
  bool set_zoom(const std::string& l, double s) override {
    calls.push_back("zoom " + l + " " + std::to_string(s));
    return true;
  }
  DialogService& dialogs() override { return fake_dialogs; }
  std::optional<std::string> documents_dir() override { return "/home/u/Documents"; }
  std::optional<std::string> home_dir() override { return home; }
  void emit_event(const std::string& name, const json& payload) override {
    calls.push_back("emit " + name + " " + payload.dump());
  }
};

// The reply is caught in a local by reference, so it must come before the handler returns. If none
// came, the envelope would stay null and match neither of the expected shapes below.
json shell_call(FakeHost& host, const std::string& window, const json& message) {
  json envelope;
  handle_shell_message(host, window, message.dump(), [&](Reply r) { envelope = r.envelope(); });
  return envelope;
}

// These two build the expected envelopes: a success has a value, even when it is null, and a
// refusal has a plain text as its error.
json ok(json value) { return {{"ok", true}, {"value", std::move(value)}}; }
json refused(const std::string& text) { return {{"ok", false}, {"error", text}}; }

TEST(ShellBridge, AnswersOperationsTheWindowMayUse) {
  FakeHost host;
  EXPECT_EQ(shell_call(host, "main", {{"op", "app.version"}}), ok("2.1.3"));
  EXPECT_EQ(shell_call(host, "viewer", {{"op", "app.name"}, {"args", json::object()}}), ok("Vellicor"));
  EXPECT_EQ(shell_call(host, "viewer", {{"op", "window.label"}}), ok("viewer"));
  EXPECT_EQ(shell_call(host, "viewer", {{"op", "window.isFocused"}}), ok(true));
  EXPECT_EQ(shell_call(host, "main", {{"op", "window.isMaximized"}}), ok(false));
  EXPECT_EQ(shell_call(host, "viewer", {{"op", "window.setFocus"}}), ok(nullptr));
  EXPECT_EQ(shell_call(host, "viewer", {{"op", "window.close"}}), ok(nullptr));
  EXPECT_EQ(shell_call(host, "main", {{"op", "window.minimize"}}), ok(nullptr));
  EXPECT_EQ(shell_call(host, "main", {{"op", "webview.setZoom"}, {"args", {{"scale", 1.1}}}}), ok(nullptr));
  EXPECT_EQ(shell_call(host, "main", {{"op", "path.documentDir"}}), ok("/home/u/Documents"));
  // The version, name, label and folder operations leave no entry here. The zoom shows six
  // decimals because the fake formats 1.1 with std::to_string.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"query viewer", "query main", "focus viewer", "close viewer",
                                                  "minimize main", "zoom main 1.100000"}));
}

TEST(ShellBridge, RefusesOperationsOutsideTheWindowsGrants) {
  FakeHost host;
  // None of these calls has arguments, yet the answer is the refusal and not a missing key: the
  // grant is checked before the arguments.
  for (const char* op : {"window.minimize", "window.toggleMaximize", "window.startDragging", "webview.setZoom",
                         "dialog.open", "dialog.save", "dialog.message", "dialog.confirm"})
    EXPECT_EQ(shell_call(host, "viewer", {{"op", op}}),
              refused(std::string("shell operation ") + op + " is not allowed in window viewer"));
  EXPECT_EQ(shell_call(host, "main", {{"op", "window.setFocus"}}),
            refused("shell operation window.setFocus is not allowed in window main"));
  // An operation that neither window is granted gets the same text as one that exists but is not
  // allowed here.
  EXPECT_EQ(shell_call(host, "main", {{"op", "window.setTitle"}}),
            refused("shell operation window.setTitle is not allowed in window main"));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(host.fake_dialogs.requests.empty());
}

TEST(ShellBridge, RejectsMalformedMessagesAndArguments) {
  FakeHost host;
  // Without a home directory the host returns an empty optional, which the last case below turns
  // into an error text.
  host.home.reset();
  // The cases run from the message's shape through missing keys and wrong types to refused values.
  // A zoom of -1 is a number and passes the type check; since the fake's set_zoom returns true,
  // the refusal has to come from the bridge itself.
  const std::pair<json, std::string> cases[] = {
      {json::array(), "invalid message: expected {op: string, args?: object}"},
      {{{"op", 5}}, "invalid message: expected {op: string, args?: object}"},
      {{{"op", "app.name"}, {"args", json::array()}}, "invalid message: expected {op: string, args?: object}"},
      {{{"op", "webview.setZoom"}}, "invalid args `scale` for shell operation webview.setZoom: missing required key"},
      {{{"op", "webview.setZoom"}, {"args", {{"scale", "big"}}}},
       "invalid args `scale` for shell operation webview.setZoom: expected a number"},
      {{{"op", "webview.setZoom"}, {"args", {{"scale", -1}}}}, "the zoom factor -1 was refused"},
      {{{"op", "dialog.message"}, {"args", {{"title", "t"}}}},
       "invalid args `message` for shell operation dialog.message: missing required key"},
      {{{"op", "dialog.open"}, {"args", {{"multiple", "yes"}}}},
       "invalid args `multiple` for shell operation dialog.open: expected a boolean"},
      {{{"op", "event.emit"}, {"args", {{"payload", 1}}}},
       "invalid args `event` for shell operation event.emit: missing required key"},
      {{{"op", "path.homeDir"}}, "the home directory could not be resolved"},
  };
  for (const auto& [message, text] : cases) EXPECT_EQ(shell_call(host, "main", message), refused(text)) << message;
  EXPECT_EQ(shell_call(host, "main", json("not an object")),
            refused("invalid message: expected {op: string, args?: object}"));
  // The two dialog cases above failed on their arguments, so no dialog may have been requested.
  EXPECT_TRUE(host.fake_dialogs.requests.empty());
}

TEST(ShellBridge, DialogsAndEventsGoToTheHost) {
  FakeHost host;
  // The bridge passes the arguments on as they came, nested filters included; the comparison below
  // would catch a dropped or rewritten key.
  json args = {{"multiple", false}, {"filters", {{{"name", "Video"}, {"extensions", {"mp4"}}}}}};
  EXPECT_EQ(shell_call(host, "main", {{"op", "dialog.open"}, {"args", args}}), ok("/picked/file.mp4"));
  ASSERT_EQ(host.fake_dialogs.requests.size(), 1u);
  EXPECT_EQ(host.fake_dialogs.requests[0].op, "dialog.open");
  EXPECT_EQ(host.fake_dialogs.requests[0].window, "main");
  EXPECT_EQ(host.fake_dialogs.requests[0].args, args);
  EXPECT_EQ(
      shell_call(host, "viewer", {{"op", "event.emit"}, {"args", {{"event", "shot-saved"}, {"payload", {{"id", 3}}}}}}),
      ok(nullptr));
  // The payload may be left out and is then emitted as null, whereas a missing event name is an
  // error.
  EXPECT_EQ(shell_call(host, "main", {{"op", "event.emit"}, {"args", {{"event", "ping"}}}}), ok(nullptr));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"emit shot-saved {\"id\":3}", "emit ping null"}));
}

TEST(ShellBridge, OversizedCallsAreRejectedBeforeParsing) {
  FakeHost host;
  // The filler alone has the size of the limit, so the JSON around it pushes the message over. The
  // error gives the size of the whole message, not of the filler.
  std::string big = "{\"op\":\"app.name\",\"args\":{\"x\":\"" + std::string(kMaxCallBytes, 'a') + "\"}}";
  json envelope;
  handle_shell_message(host, "main", big, [&](Reply r) { envelope = r.envelope(); });
  EXPECT_EQ(envelope, refused("the call is too large: " + std::to_string(big.size()) + " bytes (limit 67108864)"));
}

// Sets up a registry with one command that succeeds and one that fails with an application error.
// The context holds a plain pointer to the event sink, so the sink is declared first and outlives
// it.
class InvokeChannel : public ::testing::Test {
 protected:
  InvokeChannel() {
    ctx_.events = &events_;
    registry_.add("app_ready", [](CommandCall& call) { return Reply::ok(json({{"window", call.window()}})); });
    registry_.add("diag_report", [](CommandCall&) {
      return Reply::fail(app_error_with_path("DIAG.WRITE_FAILED", "denied (os error 13)", "/x/diagnostics.log"));
    });
  }
  // The dispatcher lives only for this call and the envelope is a local, so the handler must
  // finish and reply before this returns.
  json invoke(const std::string& window, std::string_view message) {
    json envelope;
    Dispatcher dispatcher(ctx_, registry_);
    handle_invoke_message(dispatcher, window, message, [&](Reply r) { envelope = r.envelope(); });
    return envelope;
  }
  RecordingEventSink events_;
  AppContext ctx_;
  CommandRegistry registry_;
};

TEST_F(InvokeChannel, CarriesValuesAppErrorsAndChannelTexts) {
  EXPECT_EQ(invoke("viewer", R"({"cmd":"app_ready"})"), ok({{"window", "viewer"}}));
  // Null arguments are accepted as if there were none.
  EXPECT_EQ(invoke("main", R"({"cmd":"app_ready","args":null})"), ok({{"window", "main"}}));
  // An application error travels as an object with code, detail and params, while faults of the
  // channel itself, such as a bad argument or an unknown command, arrive as plain text.
  EXPECT_EQ(invoke("main", R"({"cmd":"diag_report","args":{"code":"X"}})"),
            json({{"ok", false},
                  {"error",
                   {{"code", "DIAG.WRITE_FAILED"},
                    {"detail", "denied (os error 13)"},
                    {"params", {{"path", "/x/diagnostics.log"}}}}}}));
  // The handler never looks at its arguments, yet the wrong type is refused: argument types are
  // checked before it runs.
  EXPECT_EQ(invoke("main", R"({"cmd":"diag_report","args":{"code":5}})"),
            refused("invalid args `code` for command `diag_report`: invalid type: integer `5`, expected a string"));
  // Command names are matched with their case.
  EXPECT_EQ(invoke("main", R"({"cmd":"App_Ready"})"), refused("Command App_Ready not found"));
  EXPECT_EQ(invoke("main", R"({"command":"app_ready"})"),
            refused("invalid message: expected {cmd: string, args?: object}"));
  EXPECT_EQ(invoke("main", "not json"), refused("invalid message: expected {cmd: string, args?: object}"));
}

// The window's thread only hands a call over: a command that is still
// working holds neither the caller nor a second call.
TEST_F(InvokeChannel, DeliveredCallsRunOffTheCallingThread) {
  // The handler blocks on this promise until the test releases it, which keeps the first call
  // unfinished for as long as the second one needs.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<std::thread::id> ran_on;
  registry_.add("read_image", [&, released](CommandCall&) {
    ran_on.set_value(std::this_thread::get_id());
    released.wait();
    return Reply::ok("read");
  });
  Dispatcher dispatcher(ctx_, registry_);
  // More than one thread is needed: with a single one, the second call would wait behind the
  // blocked first.
  ThreadPool pool("invoke-test", 4);
  std::promise<json> slow_reply, quick_reply;
  deliver_invoke_message(dispatcher, pool, "main", R"({"cmd":"read_image","args":{"path":"/x.png"}})",
                         [&](Reply r) { slow_reply.set_value(r.envelope()); });
  // Taking the future after the call is fine, as a promise keeps a value that was set earlier.
  std::future<std::thread::id> slow_thread = ran_on.get_future();
  // The long limits only turn a hang into a failure; a working run does not wait them out.
  ASSERT_EQ(slow_thread.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_NE(slow_thread.get(), std::this_thread::get_id());

  deliver_invoke_message(dispatcher, pool, "main", R"({"cmd":"app_ready"})",
                         [&](Reply r) { quick_reply.set_value(r.envelope()); });
  std::future<json> quick = quick_reply.get_future();
  ASSERT_EQ(quick.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(quick.get(), ok({{"window", "main"}}));

  // The quick reply has already arrived, so the first call can end now.
  release.set_value();
  std::future<json> slow = slow_reply.get_future();
  ASSERT_EQ(slow.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(slow.get(), ok("read"));
  // The handler and callbacks refer to locals of this test, so the pool has to be idle before
  // those go away.
  EXPECT_TRUE(pool.wait_idle(std::chrono::seconds(60)));
}

// Values nested tens of thousands of levels deep are refused as arguments,
// never copied or stored.
TEST_F(InvokeChannel, DeeplyNestedArgumentsAreRefused) {
  // The handler would answer with stored, so the refusal below shows that it was not the one
  // replying.
  registry_.add("project_patch", [](CommandCall&) { return Reply::ok("stored"); });
  // The brackets balance, so this is well-formed JSON and only its depth, 45000 against a limit of
  // 256, is at fault.
  const std::string deep = std::string(45000, '[') + std::string(45000, ']');
  Dispatcher dispatcher(ctx_, registry_);
  std::promise<json> patched;
  handle_invoke_message(dispatcher, "main", R"({"cmd":"project_patch","args":{"project_id":"p","patch":)" + deep + "}}",
                        [&](Reply r) { patched.set_value(r.envelope()); });
  std::future<json> reply = patched.get_future();
  ASSERT_EQ(reply.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(reply.get(),
            refused("invalid args `patch` for command `project_patch`: JSON nested deeper than 256 levels"));
  // Refused while parsing, followed by another key, whatever the command reads.
  std::promise<json> analyzed;
  // This test registers no such command, and still the reply names the nested argument instead of
  // an unknown command: depth is judged before the lookup.
  handle_invoke_message(dispatcher, "main", R"({"cmd":"analyze_dir","args":{"dir":"/x","e1":)" + deep + R"(,"e2":1}})",
                        [&](Reply r) { analyzed.set_value(r.envelope()); });
  EXPECT_EQ(analyzed.get_future().get(),
            refused("invalid args `e1` for command `analyze_dir`: JSON nested deeper than 256 levels"));
  // The shell channel keeps the same limit, and the event must not reach the host.
  FakeHost host;
  json envelope;
  handle_shell_message(host, "main", R"({"op":"event.emit","args":{"event":"e","payload":)" + deep + "}}",
                       [&](Reply r) { envelope = r.envelope(); });
  EXPECT_EQ(envelope,
            refused("invalid args `payload` for shell operation event.emit: JSON nested deeper than 256 levels"));
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace vellicor
