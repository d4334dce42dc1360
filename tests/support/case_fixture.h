// The one case fixture of the C++ tests: a command fixture (see
// command_harness.h) with a fresh temporary directory (root_) in which the
// test opens encrypted cases as the open case of ctx_, and SQL helpers on the
// open case's connection.
//
// CaseFixture opens a case when the test asks (open_encrypted_case, as
// case_open does up to the snapshot) and drops it without the case_close
// command (close_case); the SQL helpers need an open case.
// OpenCaseFixture, the repository tests' form, has the case "案件A" under
// root_ open from the start, its slow log in root_, and db_ naming its
// handles for the repositories.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "db/case_open.h"
#include "db/with_case_db.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"

namespace vellicor::testing {

class CaseFixture : public CommandTest {
 protected:
  // Opens the case in dir (created on first use) with the configured
  // passphrase as the open case; a failure fails the test.
  void open_encrypted_case(const std::string& dir) {
    Status opened = vellicor::open_case(db_handles(ctx_), dir, std::nullopt, [](const std::string&) {});
    ASSERT_TRUE(opened.ok()) << opened.error().detail;
  }
  // Forgets the open case: its connection is closed and its folder unset.
  void close_case() {
    ctx_.case_db.conn->conn.reset();
    ctx_.case_db.case_dir->dir.reset();
  }

  CaseConnection& conn() { return *ctx_.case_db.conn->conn; }

  // Runs sql on the open case; a failure fails the test.
  void exec(const std::string& sql) {
    auto done = conn().exec(sql);
    ASSERT_TRUE(done.ok()) << done.error() << "\n" << sql;
  }
  // The first column of the first row as an integer, -1 when the query fails.
  std::int64_t integer(const std::string& sql) {
    auto v = conn().query_row<std::int64_t>(sql, {}, [](const Row& row) { return row.integer(0); });
    return v.ok() ? v.value() : -1;
  }
  // The first column of the first row on c as text: "<NULL>" for NULL and
  // "ERR <message>" when the query fails.
  static std::string text_in(CaseConnection& c, const std::string& sql) {
    auto v = c.query_row<std::string>(sql, {}, [](const Row& row) -> DbResult<std::string> {
      auto t = TRY(row.optional_text(0));
      return t ? *t : std::string("<NULL>");
    });
    return v.ok() ? v.value() : "ERR " + v.error();
  }
  // text_in on the open case.
  std::string text(const std::string& sql) { return text_in(conn(), sql); }

  TempDir tmp_;
  const std::filesystem::path root_ = tmp_.path();
};

class OpenCaseFixture : public CaseFixture {
 protected:
  OpenCaseFixture() {
    std::filesystem::create_directories(case_dir_);
    Status opened = vellicor::open_case(db_, case_dir_, std::nullopt, [](const std::string&) {});
    if (!opened.ok()) ADD_FAILURE() << opened.error().detail;
  }
  ~OpenCaseFixture() override { close_case(); }

  // A file with a few bytes, its folders created.
  void touch(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }

  // case-1 with one project p1 (screenshots in `shots_dir`) and one video v1.
  void add_project(const std::string& shots_dir = "p1/shots") {
    exec("INSERT OR IGNORE INTO case_info (id,name,created_ms,updated_ms) VALUES ('case-1','A',1,1)");
    exec(
        "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
        "('p1','case-1','P','p1','" +
        shots_dir + "','p1/out',1,1)");
    exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1)");
  }

  std::string case_dir_ = (root_ / "案件A").string();
  // The handles of ctx_'s case (the same connection and folder slots), its slow log in root_.
  DbHandles db_{ctx_.case_db.conn, ctx_.case_db.case_dir, SlowLog(root_)};
};

}  // namespace vellicor::testing
