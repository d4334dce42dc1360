/*
 * Runs the commands that open, close and edit a case, called by name through the test dispatcher
 * on folders under a temporary root. The open database and its recorded folder are state shared
 * between calls, and a second open is refused while one is held, so a test must close a case
 * before opening another. Several tests open a case to create it, close it, change its database
 * with on_closed_case, and open it again to see what opening repairs or reports.
 */
#include "commands/db/case/case_commands.h"

#include "db/case_db_openers.h"
#include "db/case_db_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/case_fixture.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

class CaseCommands : public testing::CaseFixture {
 protected:
  CaseCommands() {
    register_case_commands(registry_);
    ctx_.paths.temp = root_;
  }
  // Closing with no case open also succeeds, so a test may end in either state. This runs before
  // the base class is torn down, while the registry and context still exist.
  ~CaseCommands() override { call("case_close", json::object()); }

  json open(const std::string& dir) { return call("case_open", {{"path", dir}}); }
};

TEST_F(CaseCommands, OpeningANewCaseAnswersTheSnapshotWithTheDefaultProfile) {
  // The trailing slash is deliberate: the case name is taken without it, while case_dir_get gives
  // the path back exactly as it was passed.
  const std::string dir = (root_ / "张三案").string() + "/";
  json reply = open(dir);
  ASSERT_EQ(reply["ok"], true) << reply.dump();
  std::vector<std::string> keys;
  // The keys are compared in the order the reply holds them, which is not alphabetical, so the
  // order of the snapshot's fields is checked too.
  for (auto it = reply["value"].begin(); it != reply["value"].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"case", "projects", "watermarks", "projectWatermarks", "watermarkTemplates",
                                            "notes"}));
  const json& info = reply["value"]["case"];
  EXPECT_EQ(info["id"], "case-1");
  EXPECT_EQ(info["name"], "张三案");
  EXPECT_EQ(info["createdMs"], info["updatedMs"]);
  EXPECT_EQ(info["lastActiveProjectId"], nullptr);
  EXPECT_EQ(reply["value"]["notes"], json::array());
  EXPECT_TRUE(fs::exists(root_ / "张三案" / "_database" / "case.db"));
  EXPECT_EQ(call("case_dir_get", json::object()), (json{{"ok", true}, {"value", dir}}));
}

// A path without a usable last part, such as the root or "..", falls back to a fixed name. The
// byte 0xFF is not valid UTF-8 and becomes U+FFFD, which is EF BF BD in UTF-8.
TEST_F(CaseCommands, DefaultNames) {
  EXPECT_EQ(default_case_name("/cases/A/"), "A");
  EXPECT_EQ(default_case_name("/"), "案件");
  EXPECT_EQ(default_case_name("/cases/.."), "案件");
  EXPECT_EQ(default_case_name("/cases/\xff"), "\xef\xbf\xbd");
}

TEST_F(CaseCommands, OpenTwiceIsRefusedAndTheFirstCaseStays) {
  const std::string first = (root_ / "A").string();
  ASSERT_EQ(open(first)["ok"], true);
  EXPECT_EQ(open((root_ / "B").string()), error("DB.OPEN_FAILED", "已有打开的数据库，请先关闭"));
  // The refused call must not overwrite the recorded folder with B.
  EXPECT_EQ(call("case_dir_get", json::object())["value"], first);
}

TEST_F(CaseCommands, CloseCheckpointsTheJournalAndTheCaseOpensAgain) {
  const std::string dir = (root_ / "A").string();
  ASSERT_EQ(open(dir)["ok"], true);
  ASSERT_EQ(call("case_meta_set", {{"key", "k"}, {"value", "v1"}})["ok"], true);
  const fs::path wal = root_ / "A" / "_database" / "case.db-wal";
  // The write must be in the write-ahead journal first, or the check after closing would prove
  // nothing.
  ASSERT_TRUE(fs::exists(wal) && fs::file_size(wal) > 0);

  EXPECT_EQ(call("case_close", json::object()), (json{{"ok", true}, {"value", nullptr}}));
  // SQLite may delete the journal or leave it empty; either way its content is now in case.db.
  EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
  EXPECT_EQ(call("case_close", json::object()), (json{{"ok", true}, {"value", nullptr}}));
  // The folder and the database are both forgotten on close, and each has its own error.
  EXPECT_EQ(call("case_dir_get", json::object()), error("DB.NOT_OPEN", "案件目录未记录，请先打开案件"));
  EXPECT_EQ(call("case_meta_get", {{"key", "k"}}), error("DB.READ_FAILED", "没有打开的数据库，请先打开案件"));

  json again = open(dir);
  ASSERT_EQ(again["ok"], true) << again.dump();
  EXPECT_EQ(again["value"]["case"]["name"], "A");
  // The value was in the journal before the close, so reading it back shows that the checkpoint
  // lost nothing.
  EXPECT_EQ(call("case_meta_get", {{"key", "k"}})["value"], "v1");
}

TEST_F(CaseCommands, MetaValues) {
  ASSERT_EQ(open((root_ / "A").string())["ok"], true);
  // A key that was never set reads as null, which stays distinct from the empty string stored
  // next.
  EXPECT_EQ(call("case_meta_get", {{"key", "default_video_name"}})["value"], nullptr);
  ASSERT_EQ(call("case_meta_set", {{"key", "default_video_name"}, {"value", ""}})["ok"], true);
  EXPECT_EQ(call("case_meta_get", {{"key", "default_video_name"}})["value"], "");
  ASSERT_EQ(call("case_meta_set", {{"key", "default_video_name"}, {"value", "录像"}})["ok"], true);
  EXPECT_EQ(call("case_meta_get", {{"key", "default_video_name"}})["value"], "录像");
  // Null is refused while the arguments are decoded, so a caller cannot clear a key by sending it.
  EXPECT_EQ(call("case_meta_set", {{"key", "k"}, {"value", nullptr}})["error"],
            "invalid args `value` for command `case_meta_set`: invalid type: null, expected a string");
}

TEST_F(CaseCommands, SaveInfoStampsTheUpdateAndInsertsAnUnknownId) {
  json opened = open((root_ / "A").string());
  json info = opened["value"]["case"];
  info["lawFirm"] = "某律所";
  // A stale time is sent on purpose: the reply must carry a later one, so the caller's value is
  // not kept, whereas createdMs comes back as sent.
  info["updatedMs"] = 1;
  info["copyVideosToCase"] = true;
  json saved = call("case_save_info", {{"info", info}});
  ASSERT_EQ(saved["ok"], true) << saved.dump();
  EXPECT_GT(saved["value"]["updatedMs"].get<std::int64_t>(), 1);
  EXPECT_EQ(saved["value"]["createdMs"], info["createdMs"]);
  EXPECT_EQ(saved["value"]["lawFirm"], "某律所");

  // An id this case has not held before is accepted rather than refused, and the case still opens
  // afterwards.
  info["id"] = "case-2";
  info["createdMs"] = 77;
  ASSERT_EQ(call("case_save_info", {{"info", info}})["ok"], true);
  ASSERT_EQ(call("case_close", json::object())["ok"], true);
  json reopened = open((root_ / "A").string());
  EXPECT_EQ(reopened["value"]["case"]["lawFirm"], "某律所");
  EXPECT_EQ(reopened["value"]["case"]["copyVideosToCase"], true);

  // A profile must be sent complete: one absent field rejects the whole call and is named in the
  // error.
  info.erase("amount");
  EXPECT_EQ(call("case_save_info", {{"info", info}})["error"],
            "invalid args `info` for command `case_save_info`: missing field `amount`");
}

// Runs SQL on a case folder's database while it is not the open case.
void on_closed_case(const fs::path& dir, const std::string& sql) {
  auto conn = open_case_db(case_db_path(dir), CaseDbAccess::ReadWrite, std::nullopt);
  ASSERT_TRUE(conn.ok()) << conn.error();
  auto done = conn.value()->exec(sql);
  ASSERT_TRUE(done.ok()) << done.error();
}

TEST_F(CaseCommands, OpeningRepairsAnOlderCase) {
  const fs::path dir = root_ / "A";
  ASSERT_EQ(open(dir.string())["ok"], true);
  ASSERT_EQ(call("case_close", json::object())["ok"], true);
  // The rows use the older folder names 截图 and z原始 with paths relative to the case, and the
  // video's original path leads nowhere. No in-case name is given for the video file, so opening
  // has to find it.
  on_closed_case(dir,
                 "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
                 "VALUES ('p1','case-1','P','p1','p1/截图','p1/out',1,1);"
                 "INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1);"
                 "INSERT INTO video_files (id,video_id,seq_index,file_name,origin_filepath,created_ms) "
                 "VALUES (1,'v1',0,'a.mp4','/gone/a.mp4',1);"
                 "INSERT INTO shots (file_id,rel_path,time_secs,name,created_ms,updated_ms) "
                 "VALUES (1,'p1/截图/z原始/a@1.png',1,'a@1',1,1);");
  // The files on disk match the rows, so that opening has something to rename and a video to find
  // by its file_name.
  fs::create_directories(dir / "p1" / "截图" / "z原始");
  std::ofstream(dir / "p1" / "截图" / "z原始" / "a@1.png") << "png";
  fs::create_directories(dir / "videos");
  std::ofstream(dir / "videos" / "a.mp4") << "mp4";

  json reply = open(dir.string());
  ASSERT_EQ(reply["ok"], true) << reply.dump();
  EXPECT_EQ(reply["value"]["case"]["copyVideosToCase"], true);
  const json& project = reply["value"]["projects"][0];
  // The stored relative path comes back absolute and with the new folder name. On disk 截图 has
  // become shots and z原始 has become raw.
  EXPECT_EQ(project["screenshotDir"], dir.string() + "/p1/shots");
  EXPECT_EQ(project["videos"][0]["files"][0]["inCaseFileName"], "a.mp4");
  EXPECT_TRUE(fs::exists(dir / "p1" / "shots" / "raw" / "a@1.png"));
}

TEST_F(CaseCommands, AFailedSnapshotLeavesTheCaseOpenUntilClosed) {
  const fs::path dir = root_ / "A";
  ASSERT_EQ(open(dir.string())["ok"], true);
  ASSERT_EQ(call("case_close", json::object())["ok"], true);
  // The snapshot reads alias as text, so NULL makes it fail after the database itself has opened.
  on_closed_case(dir, "UPDATE case_info SET alias=NULL");

  json reply = open(dir.string());
  EXPECT_EQ(reply["error"]["code"], "DB.OPEN_FAILED");
  EXPECT_NE(reply["error"]["detail"].get<std::string>().find("Invalid column type"), std::string::npos);
  // The error reply does not undo the opening: the folder is recorded and another open is refused
  // until case_close is called.
  EXPECT_EQ(call("case_dir_get", json::object())["value"], dir.string());
  EXPECT_EQ(open(dir.string()), error("DB.OPEN_FAILED", "已有打开的数据库，请先关闭"));
  ASSERT_EQ(call("case_close", json::object())["ok"], true);
  EXPECT_EQ(call("case_dir_get", json::object())["ok"], false);
}

}  // namespace
}  // namespace vellicor
