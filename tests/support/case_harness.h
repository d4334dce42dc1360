// A command fixture with a fresh temporary directory (root_) in which the
// test opens encrypted cases, and SQL helpers on the open case's connection.
// open_encrypted_case opens a case directly, as case_open does up to the
// snapshot; close_case drops it without the case_close command. The SQL
// helpers need an open case.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "db/case_open.h"
#include "db/with_case_db.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"

namespace vellicor::testing {

class CaseCommandTest : public CommandTest {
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

}  // namespace vellicor::testing
