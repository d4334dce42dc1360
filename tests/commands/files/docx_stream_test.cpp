#include <sys/stat.h>
#include <utime.h>

#include "commands/files/files_fixture.h"
#include "stream/media_log.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

class DocxStream : public FilesFixture {
 protected:
  fs::path docx_dir() const { return temp() / "vellicor-docx"; }
  std::string log() const { return read(temp() / kMediaLogName); }
  void age(const fs::path& path, int minutes) {
    struct utimbuf times {};
    times.modtime = times.actime = ::time(nullptr) - minutes * 60;
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
  }
};

TEST_F(DocxStream, TempPathsAreFreshNamesInsideTheFolderAndNothingIsCreated) {
  std::string a = ok("docx_temp_path", json::object());
  std::string b = ok("docx_temp_path", json::object());
  EXPECT_NE(a, b);
  for (const std::string& p : {a, b}) {
    EXPECT_EQ(fs::path(p).parent_path(), docx_dir());
    EXPECT_TRUE(fs::path(p).filename().string().starts_with("docx-"));
    EXPECT_EQ(fs::path(p).extension(), ".tmp");
    EXPECT_FALSE(fs::exists(p));
  }
  EXPECT_NE(log().find("DOCX temp_path called\n"), std::string::npos);
  EXPECT_NE(log().find("DOCX temp_path OK " + a + "\n"), std::string::npos);
}

TEST_F(DocxStream, SweepDeletesEntriesOlderThanAnHourButNoFolders) {
  fs::create_directories(docx_dir() / "old-folder");
  write(docx_dir() / "stale.tmp", "x");
  write(docx_dir() / "recent.tmp", "x");
  age(docx_dir() / "stale.tmp", 61);
  age(docx_dir() / "recent.tmp", 59);
  age(docx_dir() / "old-folder", 600);
  ok("docx_temp_path", json::object());
  EXPECT_FALSE(fs::exists(docx_dir() / "stale.tmp"));
  EXPECT_TRUE(fs::exists(docx_dir() / "recent.tmp"));
  EXPECT_TRUE(fs::exists(docx_dir() / "old-folder"));
}

TEST_F(DocxStream, ChunksAppendedThenFinishedLandUnderAFreeNameWhenTheTargetIsAFolder) {
  std::string tmp = ok("docx_temp_path", json::object());
  EXPECT_EQ(ok("docx_append", {{"docx_path", tmp}, {"data_b64", "YWJj\n"}}), nullptr);
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", ""}});
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "ZGU="}});
  fs::path out = root() / "out" / "report.docx";
  fs::create_directories(out);
  fs::create_directories(root() / "out" / "report (2).docx");
  EXPECT_EQ(ok("docx_finish", {{"docx_path", tmp}, {"out_path", out.string()}}), nullptr);
  EXPECT_EQ(read(root() / "out" / "report (3).docx"), "abcde");
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_NE(log().find("DOCX finish " + tmp + " -> " + out.string() + "\n"), std::string::npos);
  EXPECT_NE(log().find("DOCX finish OK (rename)\n"), std::string::npos);
}

TEST_F(DocxStream, FinishReplacesAFileAndCreatesMissingFolders) {
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "bmV3"}});
  fs::path out = root() / "existing.docx";
  write(out, "old");
  ok("docx_finish", {{"docx_path", tmp}, {"out_path", out.string()}});
  EXPECT_EQ(read(out), "new");

  tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "bmV3"}});
  fs::path nested = root() / "a" / "b" / "report";
  fs::create_directories(nested);  // a folder without extension: "report (2)"
  ok("docx_finish", {{"docx_path", tmp}, {"out_path", nested.string()}});
  EXPECT_EQ(read(root() / "a" / "b" / "report (2)"), "new");
}

TEST_F(DocxStream, FinishAcrossFileSystemsCopiesAndRemovesTheTemporaryFile) {
  struct stat here {
  }, shm{};
  if (::stat(temp().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
    GTEST_SKIP() << "needs /dev/shm on another file system";
  TempDir elsewhere;
  std::string shm_dir = "/dev/shm/" + elsewhere.path().filename().string();
  fs::create_directories(shm_dir);
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "eHl6"}});
  std::string out = shm_dir + "/doc.pdf";
  ok("docx_finish", {{"docx_path", tmp}, {"out_path", out}});
  EXPECT_EQ(read(out), "xyz");
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_NE(log().find("DOCX finish OK (copy+remove)\n"), std::string::npos);
  fs::remove_all(shm_dir);
}

TEST_F(DocxStream, FinishFailsWhenEveryNumberedNameIsTaken) {
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "eA=="}});
  fs::path out = root() / "full" / "r.pdf";
  fs::create_directories(out);
  for (int n = 2; n <= 999; ++n) fs::create_directories(root() / "full" / ("r (" + std::to_string(n) + ").pdf"));
  AppError e = fails("docx_finish", {{"docx_path", tmp}, {"out_path", out.string()}});
  EXPECT_EQ(e.code, "FILE.MOVE_FAILED");
  EXPECT_EQ(e.detail, "too many same-name files");
  EXPECT_EQ(e.params, json({{"path", out.string()}}));
  EXPECT_TRUE(fs::exists(tmp));
  EXPECT_EQ(ok("docx_abort", {{"docx_path", tmp}}), nullptr);
  EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(DocxStream, PathsOutsideTheFolderAreRefusedAfterTheLogLine) {
  const std::string outside[] = {(temp() / "x.tmp").string(), (docx_dir() / ".." / "x.tmp").string(),
                                 (temp() / "vellicor-docx2" / "x.tmp").string()};
  for (const std::string& p : outside) {
    for (const char* name : {"docx_append", "docx_finish", "docx_abort"}) {
      json args = {{"docx_path", p}, {"data_b64", "eA=="}, {"out_path", (root() / "o.docx").string()}};
      AppError e = fails(name, args);
      EXPECT_EQ(e.code, "FILE.BAD_PATH") << name << " " << p;
      EXPECT_EQ(e.detail, "临时文件路径不合法");
      EXPECT_EQ(e.params, json({{"path", p}}));
    }
    EXPECT_NE(log().find("DOCX abort " + p + "\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(p));
  }
}

TEST_F(DocxStream, FinishRefusesATargetThatClimbsOutOfItsFolder) {
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "eA=="}});
  std::string out = (root() / "case" / "out" / "t" / ".." / ".." / ".." / "escaped" / "r.docx").string();
  AppError e = fails("docx_finish", {{"docx_path", tmp}, {"out_path", out}});
  EXPECT_EQ(e.code, "FILE.BAD_PATH");
  EXPECT_EQ(e.detail, "输出路径不合法");
  EXPECT_EQ(e.params, json({{"path", out}}));
  EXPECT_FALSE(fs::exists(root() / "escaped"));
  EXPECT_FALSE(fs::exists(root() / "case"));
  EXPECT_TRUE(fs::exists(tmp));
}

TEST_F(DocxStream, BadBase64LeavesTheFileUnchanged) {
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "YWJj"}});
  for (const char* bad : {"YW\nJj", "YWI"}) {
    AppError e = fails("docx_append", {{"docx_path", tmp}, {"data_b64", bad}});
    EXPECT_EQ(e.code, "INPUT.BAD_BASE64");
    EXPECT_TRUE(e.params.is_null());
  }
  EXPECT_EQ(read(tmp), "abc");
  EXPECT_EQ(ok("docx_abort", {{"docx_path", (docx_dir() / "never-written.tmp").string()}}), nullptr);
}

}  // namespace
}  // namespace vellicor::testing
