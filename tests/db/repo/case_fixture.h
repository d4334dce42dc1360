// A case folder in a fresh temporary directory, opened as the case of its
// own CaseDb handles, for the repository tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "db/case_open.h"
#include "db/with_case_db.h"
#include "support/temp_dir.h"

namespace vellicor::testing {

class CaseFixture : public ::testing::Test {
 protected:
  CaseFixture()
      : case_dir_((root_ / "案件A").string()),
        db_{std::make_shared<ConnSlot>(), std::make_shared<DirSlot>(), SlowLog(root_)} {
    std::filesystem::create_directories(case_dir_);
    Status opened = open_case(db_, case_dir_, std::nullopt, [](const std::string&) {});
    if (!opened.ok()) ADD_FAILURE() << opened.error().detail;
  }
  ~CaseFixture() override { db_.conn->conn.reset(); }

  CaseConnection& conn() { return *db_.conn->conn; }

  void exec(const std::string& sql) {
    auto done = conn().exec(sql);
    ASSERT_TRUE(done.ok()) << done.error() << "\n" << sql;
  }

  std::string text(const std::string& sql) {
    auto value = conn().query_row<std::string>(sql, {}, [](const Row& row) { return row.text(0); });
    return value.ok() ? value.value() : "ERR " + value.error();
  }

  std::int64_t integer(const std::string& sql) {
    auto value = conn().query_row<std::int64_t>(sql, {}, [](const Row& row) { return row.integer(0); });
    return value.ok() ? value.value() : -1;
  }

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

  TempDir tmp_;
  const std::filesystem::path root_ = tmp_.path();
  std::string case_dir_;
  DbHandles db_;
};

}  // namespace vellicor::testing
