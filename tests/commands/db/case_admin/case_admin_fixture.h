// A fresh temporary directory with the case commands registered and called
// through the dispatcher as the page calls them. open_case() opens the
// encrypted case CASES/A (profile "case-1") with case_open; SQL runs on the
// open connection (exec) or on a closed case folder (exec_in).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "app/dispatcher.h"
#include "commands/db/case_admin_commands.h"
#include "commands/db/case_commands.h"
#include "db/case_db_openers.h"
#include "db/case_db_path.h"
#include "db/with_case_db.h"

namespace vellicor::testing {

namespace fs = std::filesystem;

class CaseAdminTest : public ::testing::Test {
 protected:
  CaseAdminTest() {
    std::string templ = (fs::temp_directory_path() / "vellicor-case-admin-XXXXXX").string();
    root_ = mkdtemp(templ.data());
    fs::create_directories(root_ / "tmp");
    cases_ = root_ / "cases";
    case_dir_ = (cases_ / "A").string();
    register_case_commands(registry_);
    register_case_admin_commands(registry_);
    ctx_.events = &events_;
    ctx_.paths.temp = root_ / "tmp";
  }
  ~CaseAdminTest() override {
    call("case_close", json::object());
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Opens CASES/A (created on first use) as the open case.
  void open_case() { ASSERT_EQ(call("case_open", {{"path", case_dir_}})["ok"], true); }

  // Creates the case folder dir with its profile and closes it again.
  void make_case(const fs::path& dir) {
    ASSERT_EQ(call("case_open", {{"path", dir.string()}})["ok"], true);
    ASSERT_EQ(call("case_close", json::object())["ok"], true);
  }

  // The reply envelope: {"ok":true,"value":...} or {"ok":false,"error":...}.
  json call(const std::string& name, json args) {
    std::mutex m;
    std::condition_variable cv;
    std::optional<json> envelope;
    Dispatcher dispatcher(ctx_, registry_);
    dispatcher.handle(Invoke{name, Payload::of_json(std::move(args)),
                             [&](Reply r) {
                               std::lock_guard<std::mutex> lock(m);
                               envelope = r.envelope();
                               cv.notify_all();
                             },
                             "main"});
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return envelope.has_value(); });
    return *envelope;
  }

  // The value of a successful call; a failure fails the test.
  json value(const std::string& name, json args) {
    json reply = call(name, std::move(args));
    EXPECT_EQ(reply["ok"], true) << name << ": " << reply.dump();
    return reply["value"];
  }

  static json error(const std::string& code, const std::string& detail) {
    return {{"ok", false}, {"error", {{"code", code}, {"detail", detail}}}};
  }
  static json plain_error(const std::string& text) { return {{"ok", false}, {"error", text}}; }

  CaseConnection& conn() { return *ctx_.case_db.conn->conn; }

  void exec(const std::string& sql) {
    auto done = conn().exec(sql);
    ASSERT_TRUE(done.ok()) << done.error() << "\n" << sql;
  }
  // SQL on a case folder that is not open.
  static void exec_in(const fs::path& dir, const std::string& sql) {
    auto c = open_case_db(case_db_path(dir), CaseDbAccess::ReadWrite, std::nullopt);
    ASSERT_TRUE(c.ok()) << c.error();
    auto done = c.value()->exec(sql);
    ASSERT_TRUE(done.ok()) << done.error() << "\n" << sql;
  }
  static std::string text_in(CaseConnection& c, const std::string& sql) {
    auto v = c.query_row<std::string>(sql, {}, [](const Row& row) -> DbResult<std::string> {
      auto t = TRY(row.optional_text(0));
      return t ? *t : std::string("<NULL>");
    });
    return v.ok() ? v.value() : "ERR " + v.error();
  }
  std::string text(const std::string& sql) { return text_in(conn(), sql); }
  std::int64_t integer(const std::string& sql) {
    auto v = conn().query_row<std::int64_t>(sql, {}, [](const Row& row) { return row.integer(0); });
    return v.ok() ? v.value() : -1;
  }
  static std::string text_of(const fs::path& dir, const std::string& sql) {
    auto c = open_case_db(case_db_path(dir), CaseDbAccess::ReadOnly, std::nullopt);
    if (!c.ok()) return "ERR " + c.error();
    return text_in(*c.value(), sql);
  }

  static void write_file(const fs::path& p, const std::string& content = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }

  fs::path root_;
  fs::path cases_;
  std::string case_dir_;
  RecordingEventSink events_;
  AppContext ctx_;
  CommandRegistry registry_;
};

}  // namespace vellicor::testing
