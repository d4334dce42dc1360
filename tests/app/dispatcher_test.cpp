/*
 * Drives a Dispatcher through calls that carry a name, a payload and a responder, and checks the
 * reply each one gets. A test adds bodies to the registry, the fixture sends the call and waits
 * for the answer, and the test compares the reply's envelope. The cases cover unknown names,
 * commands without bodies, refused arguments, errors returned by a body, and the thread that
 * answers.
 */
#include "app/dispatcher.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/args.h"
#include "support/command_harness.h"

namespace vellicor {
namespace {

// Dispatches one call and waits for its single reply.
class DispatchFixture : public ::testing::Test {
 protected:
  DispatchFixture() : dispatcher_(ctx_, registry_) { ctx_.events = &events_; }

  // The wait is needed because a task command answers from another thread. The box lives on this
  // stack frame, so the reply must have arrived before the method returns.
  Reply call(const std::string& name, Payload payload, std::thread::id* answered_on = nullptr) {
    testing::ReplyBox box;
    dispatcher_.handle(Invoke{name, std::move(payload), box.responder(), "main"});
    Reply reply = box.wait(name);
    EXPECT_EQ(box.answers(), 1);
    if (answered_on) *answered_on = box.answered_on();
    return reply;
  }
  Reply call(const std::string& name, const char* args) { return call(name, Payload::of_json(json::parse(args))); }

  // The order of these members matters: dispatcher_ is built from ctx_ and registry_, so it comes
  // after both and is destroyed before them. Bodies added to registry_ later are still found by
  // its calls.
  AppContext ctx_;
  RecordingEventSink events_;
  CommandRegistry registry_;
  Dispatcher dispatcher_;
};

TEST_F(DispatchFixture, UnknownNamesAreRejectedWithThePlainText) {
  for (const char* name : {"Case_open", "case_open ", "nope", ""}) {
    Reply r = call(name, "{}");
    EXPECT_EQ(r.kind, Reply::Kind::Rejected);
    EXPECT_EQ(r.text, std::string("Command ") + name + " not found");
    // For an unknown name dispatch_command returns false and leaves the responder alone, while
    // handle, used above, answers with a rejection.
    EXPECT_FALSE(dispatcher_.dispatch_command(Invoke{name, Payload::of_json({}), [](Reply) { FAIL(); }, ""}));
  }
}

TEST_F(DispatchFixture, CommandsWithoutBodiesAnswerNotImplemented) {
  // tag_list has a row in the routing table but no body here, which gives an Error reply with a
  // code, not the rejection of an unknown name.
  Reply r = call("tag_list", "{}");
  ASSERT_EQ(r.kind, Reply::Kind::Error);
  EXPECT_EQ(r.error.code, "APP.NOT_IMPLEMENTED");
}

TEST_F(DispatchFixture, BodiesReceiveCheckedArgumentsAndRunByKind) {
  registry_.add("case_meta_get", [](CommandCall& c) { return Reply::ok(json{{"key", c.str("key")}}); });
  registry_.add("app_ready", [](CommandCall& c) {
    std::lock_guard<std::mutex> l(c.ctx().ready.mutex);
    c.ctx().ready.ready = true;
    return Reply::ok();
  });
  std::thread::id on;
  Reply r = call("case_meta_get", Payload::of_json(json::parse(R"({"key":"k","other":1})")), &on);
  EXPECT_EQ(r.envelope().dump(), R"({"ok":true,"value":{"key":"k"}})");
  EXPECT_NE(on, std::this_thread::get_id()) << "task commands run on the runtime";

  r = call("app_ready", Payload::of_bytes({1}), &on);  // reads no key: any payload will do
  EXPECT_EQ(r.envelope().dump(), R"({"ok":true,"value":null})");
  EXPECT_EQ(on, std::this_thread::get_id()) << "call commands answer on the delivering thread";
  EXPECT_TRUE(ctx_.ready.ready);
}

TEST_F(DispatchFixture, ArgumentFailureRunsNoBody) {
  bool ran = false;
  registry_.add("case_meta_set", [&](CommandCall&) {
    ran = true;
    return Reply::ok();
  });
  Reply r = call("case_meta_set", R"({"value":"v"})");
  // A refused argument travels as a plain string under error; an AppError returned by a body
  // becomes an object there.
  EXPECT_EQ(
      r.envelope().dump(),
      R"({"ok":false,"error":"invalid args `key` for command `case_meta_set`: command case_meta_set missing required key key"})");
  EXPECT_FALSE(ran);
}

TEST_F(DispatchFixture, AppErrorsTravelWhole) {
  registry_.add("case_dir_get",
                [](CommandCall&) { return Reply::fail(app_error_with_path("FILE.NOT_FOUND", "没有", "/a")); });
  EXPECT_EQ(call("case_dir_get", "{}").envelope().dump(),
            R"({"ok":false,"error":{"code":"FILE.NOT_FOUND","detail":"没有","params":{"path":"/a"}}})");
}

// A body may read only the keys of its table row: any other read stops the
// program, in the optimised build too.
TEST_F(DispatchFixture, ABodyReadingAKeyItsRowLacksStops) {
  // The payload does contain lines, and unlisted keys pass the argument check, so it is the read
  // inside the body that stops the program.
  registry_.add("dev_log", [](CommandCall& c) { return Reply::ok(json::array({c.str("line"), c.value("lines")})); });
  const char* payload = R"({"line":"a","lines":"b"})";
  // The call runs in a child process, so the test program survives, and the text is matched as a
  // regular expression against what the child writes to standard error.
  EXPECT_DEATH(call("dev_log", payload), "command dev_log read key lines, which its routing table row does not list");
}

TEST_F(DispatchFixture, RegistryListsNamesStillWithoutBodies) {
  auto before = registry_.unimplemented().size();
  // In a fresh registry each row of the routing table still lacks a body.
  EXPECT_EQ(before, routing_table().size());
  registry_.add("tag_list", [](CommandCall&) { return Reply::ok(json::array()); });
  EXPECT_EQ(registry_.unimplemented().size(), before - 1);
}

}  // namespace
}  // namespace vellicor
