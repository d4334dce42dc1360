// A fresh temporary directory with the case commands registered and called
// through the dispatcher as the page calls them. open_case() opens the
// encrypted case CASES/A (profile "case-1") with case_open; SQL runs on the
// open connection (exec) or on a closed case folder (exec_in).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "commands/db/case_admin/case_admin_commands.h"
#include "commands/db/case/case_commands.h"
#include "db/case_db_openers.h"
#include "db/case_db_path.h"
#include "support/case_fixture.h"

namespace vellicor::testing {

namespace fs = std::filesystem;

class CaseAdminTest : public CaseFixture {
 protected:
  CaseAdminTest() {
    fs::create_directories(root_ / "tmp");
    cases_ = root_ / "cases";
    case_dir_ = (cases_ / "A").string();
    register_case_commands(registry_);
    register_case_admin_commands(registry_);
    ctx_.paths.temp = root_ / "tmp";
  }
  ~CaseAdminTest() override { call("case_close", json::object()); }

  // Opens CASES/A (created on first use) as the open case.
  void open_case() { ASSERT_EQ(call("case_open", {{"path", case_dir_}})["ok"], true); }

  // Creates the case folder dir with its profile and closes it again.
  void make_case(const fs::path& dir) {
    ASSERT_EQ(call("case_open", {{"path", dir.string()}})["ok"], true);
    ASSERT_EQ(call("case_close", json::object())["ok"], true);
  }

  static json plain_error(const std::string& text) { return {{"ok", false}, {"error", text}}; }

  // SQL on a case folder that is not open.
  static void exec_in(const fs::path& dir, const std::string& sql) {
    auto c = open_case_db(case_db_path(dir), CaseDbAccess::ReadWrite, std::nullopt);
    ASSERT_TRUE(c.ok()) << c.error();
    auto done = c.value()->exec(sql);
    ASSERT_TRUE(done.ok()) << done.error() << "\n" << sql;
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

  fs::path cases_;
  std::string case_dir_;
};

}  // namespace vellicor::testing
