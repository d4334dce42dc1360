// Opening a case (the open sequence into CaseDb), the auxiliary openers, the
// passphrase setting and the database file's location.
#include "db/case_open.h"

#include <gtest/gtest.h>

#include <fstream>

#include "db/case_db_openers.h"
#include "db/case_db_path.h"
#include "db/codec/cipher_vfs.h"
#include "db/passphrase.h"
#include "db_test_support.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::query_int;
using testing::query_text;
using testing::TempDir;

// Creates missing parent folders and replaces an existing file. The unnamed stream closes within
// the statement, so the bytes are written before the caller goes on.
void write_file(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Gives each test a CaseDb of its own and handles to its connection and folder. open() runs the
// real sequence and collects in roots_ what the callback receives, so a test can tell whether
// opening got that far.
class CaseOpenTest : public ::testing::Test {
 protected:
  CaseOpenTest() : handles_{db_.conn, db_.case_dir, SlowLog(dir_.path() / "tmp")} {
    fs::create_directories(dir_.path() / "tmp");
  }

  Status open(const std::string& case_dir) {
    return open_case(handles_, case_dir, app_data(), [this](const std::string& d) { roots_.push_back(d); });
  }
  fs::path app_data() const { return dir_.path() / "appdata"; }
  // Takes raw JSON text, so tests can also store values of the wrong type.
  void set_passphrase(const std::string& settings_json) { write_file(app_data() / "settings.json", settings_json); }

  // Runs a query on the open case through with_case_db.
  std::string open_case_text(const std::string& sql) {
    auto r = with_case_db(handles_, std::nullopt, [&](CaseConnection& c) -> DbResult<std::string> {
      return c.query_row<std::string>(sql, {}, [](const Row& row) -> DbResult<std::string> {
        if (auto text = row.text(0); text.ok()) return text.value();
        return std::to_string(TRY(row.integer(0)));
      });
    });
    return r.ok() ? r.value() : "error: " + r.error();
  }

  // Checks the three traces an open leaves: connection, recorded folder and callback. A test that
  // opened a case earlier must clear all three first.
  void expect_closed() {
    EXPECT_EQ(db_.conn->conn, nullptr);
    EXPECT_FALSE(db_.case_dir->dir.has_value());
    EXPECT_TRUE(roots_.empty());
  }

  // Declaration order matters: handles_ is built from db_ and dir_.
  TempDir dir_;
  CaseDb db_;
  DbHandles handles_;
  std::vector<std::string> roots_;
};

TEST_F(CaseOpenTest, ANewFolderGetsAMigratedDatabaseAndBecomesTheOpenCase) {
  std::string case_dir = (dir_.path() / "新案件").string();
  Status s = open(case_dir);
  ASSERT_TRUE(s.ok()) << s.error().detail;
  EXPECT_TRUE(fs::is_regular_file(dir_.path() / "新案件" / "_database" / "case.db"));
  EXPECT_EQ(open_case_text("PRAGMA user_version"), "29");
  EXPECT_EQ(open_case_text("PRAGMA journal_mode"), "wal");
  // foreign_keys belongs to the connection and is not stored in the file, so it has to be read on
  // the open case itself.
  EXPECT_EQ(open_case_text("PRAGMA foreign_keys"), "1");
  EXPECT_EQ(roots_, std::vector<std::string>{case_dir});
  auto recorded = current_case_dir(db_);
  ASSERT_TRUE(recorded.ok());
  EXPECT_EQ(recorded.value(), case_dir);
}

TEST_F(CaseOpenTest, ASecondOpenIsRefusedAndTheOpenCaseStays) {
  std::string first = (dir_.path() / "a").string();
  ASSERT_TRUE(open(first).ok());
  // Kept to compare identity: a refused open must not swap in another connection, even an
  // equivalent one.
  CaseConnection* conn = db_.conn->conn.get();
  // The folder already open is refused just like a different one.
  for (const std::string& other : {first, (dir_.path() / "b").string()}) {
    Status s = open(other);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error(), app_error_new("DB.OPEN_FAILED", "已有打开的数据库，请先关闭"));
  }
  EXPECT_EQ(db_.conn->conn.get(), conn);
  EXPECT_EQ(current_case_dir(db_).value(), first);
  EXPECT_EQ(roots_.size(), 1u);
  // The refusal comes before any folder is created.
  EXPECT_FALSE(fs::exists(dir_.path() / "b"));
  EXPECT_EQ(open_case_text("PRAGMA user_version"), "29");
}

TEST_F(CaseOpenTest, AFileThatIsNoDatabaseFailsAtTheFirstReadAndLeavesNoConnection) {
  fs::path case_dir = dir_.path() / "broken";
  // As long as a 4096-byte page but without valid content. SQLite reads the file only when a
  // statement needs it, so the error appears at the WAL step and not at the opening.
  write_file(case_dir / "_database" / "case.db", std::string(4096, 'x'));
  Status s = open(case_dir.string());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error(), app_error_new("DB.OPEN_FAILED", "设置 WAL 失败: file is not a database"));
  expect_closed();
  EXPECT_EQ(open_case_text("SELECT 1"), "error: 没有打开的数据库，请先打开案件");
}

TEST_F(CaseOpenTest, AWrongPassphraseFailsAtTheFirstReadAndLeavesNoConnection) {
  fs::path case_dir = dir_.path() / "keyed";
  // The single quotes would end an SQL string literal early if the passphrase were pasted in
  // unescaped.
  set_passphrase(R"({"case_db_passphrase": "first 'one'"})");
  ASSERT_TRUE(open(case_dir.string()).ok());
  // Closes the case by hand. All three are cleared because expect_closed() below looks at each of
  // them.
  db_.conn->conn.reset();
  db_.case_dir->dir.reset();
  roots_.clear();
  std::ifstream file(case_dir / "_database" / "case.db", std::ios::binary);
  std::string header(16, '\0');
  file.read(header.data(), 16);
  // The plain header is 15 characters and a NUL; the explicit length of 16 keeps that NUL in the
  // comparison.
  EXPECT_NE(header, std::string("SQLite format 3\0", 16)) << "the file is encrypted";

  set_passphrase(R"({"case_db_passphrase": "second"})");
  // A wrong passphrase gives the same error as a file that is no database.
  Status s = open(case_dir.string());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error(), app_error_new("DB.OPEN_FAILED", "设置 WAL 失败: file is not a database"));
  expect_closed();

  // The failed attempt must have left the file readable with its first passphrase.
  set_passphrase(R"({"case_db_passphrase": "first 'one'"})");
  ASSERT_TRUE(open(case_dir.string()).ok());
  EXPECT_EQ(open_case_text("PRAGMA user_version"), "29");
}

TEST_F(CaseOpenTest, EachOpenDerivesTheKeyOnce) {
  fs::path case_dir = dir_.path() / "kdf";
  // Round 0 creates the database and round 1 opens the existing one; either way one derivation is
  // allowed.
  for (int round = 0; round < 2; ++round) {
    std::uint64_t before = cipher_key_derivations();
    ASSERT_TRUE(open(case_dir.string()).ok());
    // Reads through the open case before the count is taken, so a derivation put off until the
    // first query would be included.
    EXPECT_EQ(open_case_text("SELECT COUNT(*) FROM sqlite_master"), "47");
    EXPECT_EQ(cipher_key_derivations() - before, 1u) << (round ? "existing case" : "new case");
    // Only the connection is dropped. The recorded folder stays and does not stop the next open.
    db_.conn->conn.reset();
  }
}

TEST_F(CaseOpenTest, CasesAreKeyedWithTheDefaultPassphraseWhenNoneIsSet) {
  fs::path case_dir = dir_.path() / "default";
  ASSERT_TRUE(open(case_dir.string()).ok());
  db_.conn->conn.reset();
  auto plain = std::move(CaseConnection::open(case_db_path(case_dir), SQLITE_OPEN_READWRITE)).value();
  // Without a key the encrypted file is not recognised. The failed read does not spoil the
  // connection, as a key set afterwards still takes effect.
  auto unkeyed = plain->exec("SELECT COUNT(*) FROM sqlite_master");
  ASSERT_FALSE(unkeyed.ok());
  EXPECT_EQ(unkeyed.error(), "file is not a database");
  ASSERT_TRUE(plain->set_key("Quartz#Mill42").ok());
  EXPECT_EQ(query_int(*plain, "PRAGMA user_version"), 29);
}

TEST_F(CaseOpenTest, EarlyStepFailuresCarryTheirTexts) {
  write_file(dir_.path() / "plain-file", "x");
  Status s = open((dir_.path() / "plain-file").string());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().code, "DB.OPEN_FAILED");
  // Only the beginning is compared, since the system's reason follows it.
  EXPECT_EQ(s.error().detail.rfind("创建案件目录失败: ", 0), 0u) << s.error().detail;

  // The length of 4 keeps the NUL and the b; read as a C string the text would stop at "/a".
  s = open(dir_.path().string() + std::string("/a\0b", 4));
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().detail, "创建案件目录失败: file name contained an unexpected NUL byte");

  // The setting is read after the folder step, so this failure carries the key text.
  set_passphrase("{\"case_db_passphrase\": 42}");
  s = open((dir_.path() / "c").string());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().detail, "设置数据库密钥失败: 设置 case_db_passphrase 必须是文本");
  expect_closed();
}

TEST_F(CaseOpenTest, TheLegacyDatabaseNameIsUsedWhereItIs) {
  fs::path case_dir = dir_.path() / "old";
  fs::path legacy = case_dir / "_database" / "案件.db";
  {
    // The block closes this connection before the case is opened. Version 20 lies below 29, so the
    // open has to migrate the old file in place.
    fs::create_directories(legacy.parent_path());
    auto conn = testing::database_at_version(legacy, 20, kDefaultCaseDbPassphrase);
  }
  EXPECT_EQ(case_db_path(case_dir), legacy);
  ASSERT_TRUE(open(case_dir.string()).ok());
  EXPECT_EQ(open_case_text("PRAGMA user_version"), "29");
  EXPECT_FALSE(fs::exists(case_dir / "_database" / "case.db"));

  // With both names present case.db wins, even when it is empty. With neither present, the path of
  // a new case.db is returned.
  write_file(case_dir / "_database" / "case.db", "");
  EXPECT_EQ(case_db_path(case_dir), case_dir / "_database" / "case.db");
  EXPECT_EQ(case_db_path(dir_.path() / "none"), dir_.path() / "none" / "_database" / "case.db");
}

TEST_F(CaseOpenTest, WorkThatThrowsPoisonsTheConnection) {
  ASSERT_TRUE(open((dir_.path() / "a").string()).ok());
  // The exception reaches the caller, but the lock is marked as poisoned on the way.
  EXPECT_THROW(
      with_case_db(handles_, std::nullopt, [](CaseConnection&) -> DbResult<int> { throw std::runtime_error("boom"); }),
      std::runtime_error);
  EXPECT_EQ(open_case_text("SELECT 1"), "error: db 锁失败: poisoned lock: another task failed inside");
  // Dropping the connection does not lift the mark, so a fresh open is refused with the same text.
  db_.conn->conn.reset();
  Status s = open((dir_.path() / "b").string());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().detail, "db 锁失败: poisoned lock: another task failed inside");
}

TEST(CaseDbPassphrase, Setting) {
  TempDir dir;
  fs::path settings = dir.path() / "settings.json";
  // No settings folder and a folder without settings.json both give the default.
  EXPECT_EQ(load_case_db_passphrase(std::nullopt).value(), "Quartz#Mill42");
  EXPECT_EQ(load_case_db_passphrase(dir.path()).value(), "Quartz#Mill42");
  struct Case {
    const char* content;
    const char* want;  // the passphrase, or the failure text after "error: "
  };
  const Case cases[] = {
      {R"({})", "Quartz#Mill42"},
      {R"({"other": 1})", "Quartz#Mill42"},
      {R"({"case_db_passphrase": "it's mine"})", "it's mine"},
      {R"({"case_db_passphrase": 7})", "error: 设置 case_db_passphrase 必须是文本"},
      {R"({"case_db_passphrase": ""})", "error: 设置 case_db_passphrase 不能为空或含 NUL 字符"},
      {R"({"case_db_passphrase": "a\u0000b"})", "error: 设置 case_db_passphrase 不能为空或含 NUL 字符"},
      {R"(["case_db_passphrase"])", "error: 设置文件不是 JSON 对象: "},
      {R"({"case_db_passphrase": )", "error: 设置文件不是 JSON 对象: "},
  };
  for (const Case& c : cases) {
    write_file(settings, c.content);
    auto r = load_case_db_passphrase(dir.path());
    std::string got = r.ok() ? r.value() : "error: " + r.error();
    // An expected text ending in ": " is completed with the settings path, which is known only at
    // run time.
    if (std::string(c.want).ends_with(": ")) EXPECT_EQ(got, c.want + settings.string()) << c.content;
    else EXPECT_EQ(got, c.want) << c.content;
  }
}

TEST(OpenCaseDb, OpensWithoutPragmasOrMigration) {
  TempDir dir;
  fs::path file = dir.path() / "case.db";
  auto missing = open_case_db(file, CaseDbAccess::ReadOnly, std::nullopt);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "打开案件库失败: unable to open database file");

  // Read-write access creates the missing file, which read-only access above did not.
  auto rw = open_case_db(file, CaseDbAccess::ReadWrite, std::nullopt);
  ASSERT_TRUE(rw.ok()) << rw.error();
  EXPECT_EQ(query_int(**rw, "PRAGMA user_version"), 0);
  EXPECT_EQ(query_text(**rw, "PRAGMA journal_mode"), "delete");
  EXPECT_EQ(query_int(**rw, "PRAGMA foreign_keys"), 0);
  EXPECT_EQ(query_int(**rw, "PRAGMA busy_timeout"), 5000);
  // The table must exist, or the insert below would fail for want of it and not for lack of write
  // access.
  ASSERT_TRUE((*rw)->exec("CREATE TABLE t (x)").ok());

  auto ro = open_case_db(file, CaseDbAccess::ReadOnly, std::nullopt);
  ASSERT_TRUE(ro.ok()) << ro.error();
  auto write = (*ro)->exec("INSERT INTO t VALUES (1)");
  ASSERT_FALSE(write.ok());
  EXPECT_EQ(write.error(), "attempt to write a readonly database");

  // The length of 3 carries the NUL into the path; the reported position counts from 0.
  auto nul = open_case_db(std::string("a\0b", 3), CaseDbAccess::ReadWrite, std::nullopt);
  ASSERT_FALSE(nul.ok());
  EXPECT_EQ(nul.error(), "打开案件库失败: nul byte found in provided data at position: 1");

  write_file(dir.path() / "app" / "settings.json", "[]");
  auto bad_key = open_case_db(file, CaseDbAccess::ReadWrite, dir.path() / "app");
  ASSERT_FALSE(bad_key.ok());
  EXPECT_EQ(bad_key.error(),
            "设置案件库密钥失败: 设置文件不是 JSON 对象: " + (dir.path() / "app" / "settings.json").string());
}

TEST(OpenCaseDbForScan, GivesAConnectionOrNothing) {
  TempDir dir;
  fs::path file = dir.path() / "case.db";
  // This opener gives no reason for a failure, only a null pointer.
  EXPECT_EQ(open_case_db_for_scan(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, std::nullopt), nullptr);
  auto rw = open_case_db_for_scan(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, std::nullopt);
  EXPECT_EQ(rw, nullptr) << "READWRITE without CREATE does not create the file";
  // Leaves a file behind, which lets the same read-write call succeed now.
  testing::open_plain(file);
  rw = open_case_db_for_scan(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, std::nullopt);
  ASSERT_NE(rw, nullptr);
  // Waits 1500 ms for a lock, against 5000 ms in open_case_db.
  EXPECT_EQ(query_int(*rw, "PRAGMA busy_timeout"), 1500);
  // Broken settings yield no connection; the opener does not fall back to the default passphrase.
  write_file(dir.path() / "app" / "settings.json", "{");
  EXPECT_EQ(open_case_db_for_scan(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, dir.path() / "app"), nullptr);
}

}  // namespace
}  // namespace vellicor
