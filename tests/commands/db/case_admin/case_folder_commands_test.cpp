/*
 * Exercises the commands that take a case folder by path instead of using the open case: scanning
 * a root for cases, validating one folder, reading its copy setting and fixing its video paths.
 * Each test builds folders under cases_, then damages, renames or re-keys their databases before
 * sending a command and comparing the JSON answer. Several tests also look at the disk afterwards,
 * because a command that only reads or repairs must not leave a new database or folder behind.
 */
#include <algorithm>

#include "commands/db/case_admin/case_admin_fixture.h"

namespace vellicor::testing {
namespace {

class CaseFolderCommands : public CaseAdminTest {
 protected:
  // Moves a closed case's database to the legacy name.
  static void make_legacy(const fs::path& dir) {
    const fs::path db = dir / "_database";
    // SQLite finds a database's -wal and -shm files by its name, so leftovers under the old name
    // would no longer belong to the renamed file. Removing one that does not exist is no error for
    // fs::remove.
    for (const char* companion : {"case.db-wal", "case.db-shm"}) fs::remove(db / companion);
    fs::rename(db / "case.db", db / "案件.db");
  }
  // Builds the complete object, so comparing with it also fails when the scan adds or drops a key.
  static json entry(const fs::path& dir, const std::string& name, std::int64_t created) {
    return {{"dir", dir.string()}, {"name", name}, {"createdMs", created}};
  }
};

TEST_F(CaseFolderCommands, ScanListsEveryCaseFolderAndNamesBrokenOnesAfterTheirFolder) {
  make_case(cases_ / "A");
  make_case(cases_ / "B");
  make_legacy(cases_ / "B");
  make_case(cases_ / "C");
  make_legacy(cases_ / "C");
  // C now holds both a directory called case.db and the legacy file, so the scan has to pass over
  // the first and read the second.
  fs::create_directories(cases_ / "C" / "_database" / "case.db");  // a directory is not a database
  make_case(cases_ / "E");
  exec_in(cases_ / "E", "UPDATE case_info SET name=''");
  write_file(cases_ / "broken" / "_database" / "case.db", "not a database at all");
  write_file(cases_ / "plain.txt");
  fs::create_directories(cases_ / "no-db");
  // Appending '' turns the integer into text for text_of; std::stoll turns it back for the
  // comparison.
  const std::string created_a = text_of(cases_ / "A", "SELECT created_ms || '' FROM case_info");
  const std::string created_b = text_of(cases_ / "B", "SELECT created_ms || '' FROM case_info");

  json listed = value("case_scan", {{"root", cases_.string()}});
  std::vector<json> entries(listed.begin(), listed.end());
  // The order of the answer is not part of the check. Sorting by path puts the upper-case names A,
  // B, C and E before "broken", which fixes the indexes below.
  std::sort(entries.begin(), entries.end(), [](const json& a, const json& b) { return a["dir"] < b["dir"]; });
  // Seven things were created under the root; plain.txt and no-db are not listed.
  ASSERT_EQ(entries.size(), 5u) << listed.dump();
  EXPECT_EQ(entries[0], entry(cases_ / "A", "A", std::stoll(created_a)));
  EXPECT_EQ(entries[1], entry(cases_ / "B", "B", std::stoll(created_b)));
  EXPECT_EQ(entries[2]["name"], "C");
  // A positive time shows that C was read from its legacy file, since the fallback entry carries
  // 0.
  EXPECT_GT(entries[2]["createdMs"].get<std::int64_t>(), 0);
  // With an empty stored name the entry falls back completely: folder name and time 0, just like
  // the unreadable database after it.
  EXPECT_EQ(entries[3], entry(cases_ / "E", "E", 0));
  EXPECT_EQ(entries[4], entry(cases_ / "broken", "broken", 0));

  EXPECT_EQ(value("case_scan", {{"root", (root_ / "missing").string()}}), json::array());
  EXPECT_FALSE(fs::exists(cases_ / "no-db" / "_database"));
}

TEST_F(CaseFolderCommands, ValidateAndCopySetting) {
  make_case(cases_ / "A");
  make_case(cases_ / "empty");
  // This database opens normally but has no profile row, which must be told apart from a file that
  // cannot be opened.
  exec_in(cases_ / "empty", "DELETE FROM case_info");
  write_file(cases_ / "broken" / "_database" / "case.db", "not a database at all");
  fs::create_directories(cases_ / "bare");

  EXPECT_EQ(value("case_validate", {{"case_dir", (cases_ / "A").string()}}), nullptr);
  EXPECT_EQ(call("case_validate", {{"case_dir", (cases_ / "bare").string()}}),
            error("DB.NOT_A_CASE_DB", "缺少案件数据库（_database/case.db）"));
  EXPECT_EQ(call("case_validate", {{"case_dir", (cases_ / "empty").string()}}),
            error("DB.NO_CASE_INFO", "案件库中没有案件信息"));
  json broken = call("case_validate", {{"case_dir", (cases_ / "broken").string()}});
  EXPECT_EQ(broken["error"]["code"], "DB.OPEN_FAILED");
  // rfind with position 0 tests for a prefix; the rest of the detail is left open.
  EXPECT_EQ(broken["error"]["detail"].get<std::string>().rfind("案件库格式无法识别: ", 0), 0u) << broken.dump();

  struct Case {
    const char* stored;
    bool copies;
  } flags[] = {{"0", false}, {"1", true}, {"5", true}};
  for (const Case& c : flags) {
    exec_in(cases_ / "A", std::string("UPDATE case_info SET copy_videos_to_case=") + c.stored);
    EXPECT_EQ(value("case_copy_setting", {{"case_dir", (cases_ / "A").string()}}), c.copies) << c.stored;
  }
  // The two failures differ by stage: "bare" has no database to open, while "empty" opens and then
  // lacks the row to read.
  json missing = call("case_copy_setting", {{"case_dir", (cases_ / "bare").string()}});
  EXPECT_EQ(missing["error"]["code"], "DB.READ_FAILED");
  EXPECT_EQ(missing["error"]["detail"].get<std::string>().rfind("打开案件库失败: ", 0), 0u) << missing.dump();
  json no_profile = call("case_copy_setting", {{"case_dir", (cases_ / "empty").string()}});
  EXPECT_EQ(no_profile["error"]["detail"].get<std::string>().rfind("读取案件设置失败: ", 0), 0u);
  EXPECT_FALSE(fs::exists(cases_ / "bare" / "_database"));
}

TEST_F(CaseFolderCommands, ACaseKeyedWithAnotherPassphraseIsListedButNotValid) {
  make_case(cases_ / "A");
  // The case was created before this settings file existed, so its database is not keyed with
  // "another". Pointing app_data here makes the following commands pick up the new passphrase.
  write_file(root_ / "appdata" / "settings.json", R"({"case_db_passphrase":"another"})");
  ctx_.paths.app_data = root_ / "appdata";
  EXPECT_EQ(value("case_scan", {{"root", cases_.string()}}), json::array({entry(cases_ / "A", "A", 0)}));
  json reply = call("case_validate", {{"case_dir", (cases_ / "A").string()}});
  EXPECT_EQ(reply["error"]["code"], "DB.OPEN_FAILED");
  EXPECT_EQ(reply["error"]["detail"].get<std::string>().rfind("案件库格式无法识别: ", 0), 0u);
}

TEST_F(CaseFolderCommands, FixVideoPathsHealsAnotherCaseWhileOneIsOpen) {
  const fs::path b = cases_ / "B";
  make_case(b);
  // Each row refers to the one before it, so the order of the inserts matters. The recorded origin
  // /gone/a.mp4 does not exist; the copy written into videos below has the same file name and is
  // what the fix can find.
  exec_in(b,
          "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
          "VALUES ('p1','case-1','P','p1','','',1,1);"
          "INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1);"
          "INSERT INTO video_files (id,video_id,seq_index,file_name,origin_filepath,created_ms) "
          "VALUES (1,'v1',0,'a.mp4','/gone/a.mp4',1)");
  write_file(b / "videos" / "a.mp4");
  open_case();

  // The answer is the number of files fixed: 1 on the first run, then 0 because nothing is left to
  // repair.
  EXPECT_EQ(value("case_fix_video_paths", {{"case_dir", b.string()}, {"force", false}}), 1);
  EXPECT_EQ(value("case_fix_video_paths", {{"case_dir", b.string()}, {"force", false}}), 0);
  // The join has no condition, but both tables hold a single row here, so it yields exactly one
  // line.
  EXPECT_EQ(text_of(b, "SELECT in_case_file_name || '|' || copy_videos_to_case FROM video_files, case_info"),
            "a.mp4|1");
  // Working on B must not switch the current case away from the one opened above.
  EXPECT_EQ(value("case_dir_get", json::object()), case_dir_);

  EXPECT_EQ(call("case_fix_video_paths", {{"case_dir", b.string()}})["error"],
            "invalid args `force` for command `case_fix_video_paths`: command case_fix_video_paths missing required "
            "key force");
  // The text "true" is refused, not converted to a boolean.
  EXPECT_EQ(call("case_fix_video_paths", {{"case_dir", b.string()}, {"force", "true"}})["ok"], false);
}

TEST_F(CaseFolderCommands, AFixThatOutlivesItsLimitAnswersAPlainText) {
  open_case();
  exec(
      "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
      "VALUES ('p1','case-1','P','p1','','',1,1);"
      "INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1);"
      "INSERT INTO video_files (id,video_id,seq_index,file_name,origin_filepath,created_ms) "
      "VALUES (1,'v1',0,'a.mp4','/gone/a.mp4',1)");
  write_file(fs::path(case_dir_) / "videos" / "a.mp4");
  // The open connection holds the write lock, so the fix waits for it past its limit.
  exec("BEGIN EXCLUSIVE");
  // A short limit keeps the test fast, as the lock is not released until the command has answered.
  ctx_.limits.db = std::chrono::milliseconds(200);
  EXPECT_EQ(call("case_fix_video_paths", {{"case_dir", case_dir_}, {"force", false}}), plain_error("修正视频路径超时"));
  // Ends the transaction so that the lock does not last into teardown.
  exec("ROLLBACK");
}

TEST_F(CaseFolderCommands, FixVideoPathsNeverCreatesADatabase) {
  // Covers both a folder without _database and one where only the file is missing; in the second
  // case an open that creates files would succeed.
  for (const char* name : {"bare", "empty-db-folder"}) {
    const fs::path dir = cases_ / name;
    fs::create_directories(dir);
    if (std::string(name) == "empty-db-folder") fs::create_directories(dir / "_database");
    json reply = call("case_fix_video_paths", {{"case_dir", dir.string()}, {"force", true}});
    // Here the error is a bare string, not an object with code and detail. The assertion stops the
    // test before get would throw on another type.
    ASSERT_TRUE(reply["error"].is_string()) << reply.dump();
    EXPECT_EQ(reply["error"].get<std::string>().rfind("打开案件库失败: ", 0), 0u) << reply.dump();
    EXPECT_FALSE(fs::exists(dir / "_database" / "case.db")) << name;
  }
}

}  // namespace
}  // namespace vellicor::testing
