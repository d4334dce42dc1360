// An open encrypted case in a fresh temporary directory with the shot
// commands registered, called through the dispatcher as the page calls them.
// The case holds project p1 with the video v1 ("V", files 1 "a.mp4" of 10 s
// and 2 "b.mp4") and project p2 with the video v2 (name "", file 3 "c.mp4").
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
#include "commands/db/shot_commands.h"
#include "db/case_open.h"
#include "db/with_case_db.h"

namespace vellicor::testing {

namespace fs = std::filesystem;

class ShotCommandTest : public ::testing::Test {
 protected:
  ShotCommandTest() {
    std::string templ = (fs::temp_directory_path() / "vellicor-shots-XXXXXX").string();
    root_ = mkdtemp(templ.data());
    case_dir_ = (root_ / "case").string();
    fs::create_directories(case_dir_);
    fs::create_directories(root_ / "tmp");
    register_shot_commands(registry_);
    ctx_.events = &events_;
    ctx_.paths.temp = root_ / "tmp";
    open();
    exec("INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('case-1','A',1,1)");
    exec("INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
         "('p1','case-1','P','p1','p1/shots','p1/out',1,1),('p2','case-1','Q','p2','p2/shots','',1,1)");
    exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1),('v2','p2',1,'',1)");
    exec("INSERT INTO video_files (id,video_id,seq_index,file_name,duration,hash,created_ms) VALUES "
         "(1,'v1',0,'a.mp4',10,'h1',1),(2,'v1',1,'b.mp4',NULL,'h2',1),(3,'v2',0,'c.mp4',NULL,'h3',1)");
  }
  ~ShotCommandTest() override {
    close();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void open() {
    Status opened = open_case(db_handles(ctx_), case_dir_, std::nullopt, [](const std::string&) {});
    ASSERT_TRUE(opened.ok()) << opened.error().detail;
  }
  void close() {
    ctx_.case_db.conn->conn.reset();
    ctx_.case_db.case_dir->dir.reset();
  }

  CaseConnection& conn() { return *ctx_.case_db.conn->conn; }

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

  void exec(const std::string& sql) {
    auto done = conn().exec(sql);
    ASSERT_TRUE(done.ok()) << done.error() << "\n" << sql;
  }
  std::int64_t integer(const std::string& sql) {
    auto v = conn().query_row<std::int64_t>(sql, {}, [](const Row& row) { return row.integer(0); });
    return v.ok() ? v.value() : -1;
  }
  std::string text(const std::string& sql) {
    auto v = conn().query_row<std::string>(sql, {}, [](const Row& row) -> DbResult<std::string> {
      auto t = TRY(row.optional_text(0));
      return t ? *t : std::string("<NULL>");
    });
    return v.ok() ? v.value() : "ERR " + v.error();
  }

  // A shot row with the given id.
  void add_shot(std::int64_t id, std::int64_t file_id, const std::string& rel_path, double time,
                const std::string& name = "s", std::int64_t updated = 1) {
    exec("INSERT INTO shots (id,file_id,rel_path,time_secs,name,created_ms,updated_ms) VALUES (" + std::to_string(id) +
         "," + std::to_string(file_id) + ",'" + rel_path + "'," + std::to_string(time) + ",'" + name + "',1," +
         std::to_string(updated) + ")");
  }

  void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }

  fs::path root_;
  std::string case_dir_;
  RecordingEventSink events_;
  AppContext ctx_;
  CommandRegistry registry_;
};

}  // namespace vellicor::testing
