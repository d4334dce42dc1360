/*
 * Drives a streamed document through its commands: docx_temp_path hands out a name in the
 * vellicor-docx folder, docx_append decodes base64 chunks onto it, and docx_finish moves the
 * result to its target or docx_abort drops it. The tests follow that order and check the disk, the
 * error envelope and the media log. They cover the numbered names used when a folder holds the
 * target name, the copy made when the target is on another file system, a full disk, a killed
 * copy, and the paths that are refused. Mounting the small tmpfs needs root.
 */
#include <sys/stat.h>
#include <utime.h>

#include <random>

#include "commands/files/docx_stream.h"
#include "commands/files/files_fixture.h"
#include "platform/part_file.h"
#include "stream/media_log.h"
#include "support/kill_trials.h"
#include "support/scoped_env.h"
#include "support/small_tmpfs.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

class DocxStream : public FilesFixture {
 protected:
  fs::path docx_dir() const { return temp() / "vellicor-docx"; }
  std::string log() const { return read(temp() / kMediaLogName); }
  // Sets both file times back by whole minutes, which lets a test reach the one-hour limit without
  // waiting.
  void age(const fs::path& path, int minutes) {
    struct utimbuf times {};
    times.modtime = times.actime = ::time(nullptr) - minutes * 60;
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
  }
};

TEST_F(DocxStream, TempPathsAreFreshNamesInsideTheFolderAndNothingIsCreated) {
  std::string a = ok("docx_temp_path", json::object());
  std::string b = ok("docx_temp_path", json::object());
  // Neither file exists at this point, so the names must differ by themselves and not because the
  // first one is found on disk.
  EXPECT_NE(a, b);
  for (const std::string& p : {a, b}) {
    EXPECT_EQ(fs::path(p).parent_path(), docx_dir());
    EXPECT_TRUE(fs::path(p).filename().string().starts_with("docx-"));
    EXPECT_EQ(fs::path(p).extension(), ".tmp");
    EXPECT_FALSE(fs::exists(p));
  }
  EXPECT_NE(log().find("DOCX temp_path called\n"), std::string::npos);
  // The log carries the full path handed out, so a later finish or abort line can be matched with
  // it.
  EXPECT_NE(log().find("DOCX temp_path OK " + a + "\n"), std::string::npos);
}

TEST_F(DocxStream, SweepDeletesEntriesOlderThanAnHourButNoFolders) {
  fs::create_directories(docx_dir() / "old-folder");
  write(docx_dir() / "stale.tmp", "x");
  write(docx_dir() / "recent.tmp", "x");
  // 61 and 59 minutes lie on either side of the one-hour limit, with a minute to spare for a slow
  // run.
  age(docx_dir() / "stale.tmp", 61);
  age(docx_dir() / "recent.tmp", 59);
  // Ten hours old and empty, so age or content cannot be what spares it: it stays because it is a
  // folder.
  age(docx_dir() / "old-folder", 600);
  // The sweep has no command of its own here; asking for a new path sets it off.
  ok("docx_temp_path", json::object());
  EXPECT_FALSE(fs::exists(docx_dir() / "stale.tmp"));
  EXPECT_TRUE(fs::exists(docx_dir() / "recent.tmp"));
  EXPECT_TRUE(fs::exists(docx_dir() / "old-folder"));
}

TEST_F(DocxStream, ChunksAppendedThenFinishedLandUnderAFreeNameWhenTheTargetIsAFolder) {
  std::string tmp = ok("docx_temp_path", json::object());
  // The line break after the base64 text is accepted, and YWJj decodes to abc.
  EXPECT_EQ(ok("docx_append", {{"docx_path", tmp}, {"data_b64", "YWJj\n"}}), nullptr);
  // An empty chunk is valid and adds nothing: abc, nothing and de make the abcde expected below.
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", ""}});
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "ZGU="}});
  fs::path out = root() / "out" / "report.docx";
  fs::create_directories(out);
  // The first numbered name is taken too, and by a folder, so the search has to go on from 2 to 3.
  fs::create_directories(root() / "out" / "report (2).docx");
  EXPECT_EQ(ok("docx_finish", {{"docx_path", tmp}, {"out_path", out.string()}}), nullptr);
  EXPECT_EQ(read(root() / "out" / "report (3).docx"), "abcde");
  EXPECT_FALSE(fs::exists(tmp));
  // The log names the target that was asked for, not the numbered name the document got.
  EXPECT_NE(log().find("DOCX finish " + tmp + " -> " + out.string() + "\n"), std::string::npos);
  EXPECT_NE(log().find("DOCX finish OK (rename)\n"), std::string::npos);
}

TEST_F(DocxStream, FinishReplacesAFileAndCreatesMissingFolders) {
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "bmV3"}});
  fs::path out = root() / "existing.docx";
  // A file at the target is replaced, unlike a folder, which makes the document move to a numbered
  // name.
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
  // A tmpfs of its own is a different file system, where rename cannot work (EXDEV), so finish has
  // to copy and then remove.
  SmallTmpfs other(1 << 20);
  ASSERT_TRUE(other.ready()) << "mounting a tmpfs needs root";
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "eHl6"}});
  fs::path out = other.path() / "doc.pdf";
  write(out, "old");
  ::chmod(out.c_str(), 0600);
  ok("docx_finish", {{"docx_path", tmp}, {"out_path", out.string()}});
  EXPECT_EQ(read(out), "xyz");
  // The listing shows the document alone: whatever the copy wrote under another name beside it
  // must be gone.
  EXPECT_EQ(names_in(other.path()), std::vector<std::string>{"doc.pdf"});
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_NE(log().find("DOCX finish OK (copy+remove)\n"), std::string::npos);

  // A folder at the name: the copy lands under the first free numbered name.
  tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "eHl6"}});
  fs::create_directories(other.path() / "book.docx");
  ok("docx_finish", {{"docx_path", tmp}, {"out_path", (other.path() / "book.docx").string()}});
  EXPECT_EQ(read(other.path() / "book (2).docx"), "xyz");
}

// On a full disk the copy fails with the system's own cause; the older
// document stays whole under its name, no partial copy is left beside it,
// and the streamed file stays for the page's abort.
TEST_F(DocxStream, FinishOntoAFullDiskKeepsTheOlderDocumentAndNamesTheCause) {
  // Of 256 KiB the older document takes 100, which leaves at most 156 for a new one of 1024 KiB:
  // the copy starts and then runs out of space.
  SmallTmpfs full(256 << 10);
  ASSERT_TRUE(full.ready()) << "mounting a tmpfs needs root";
  fs::path out = full.path() / "report.docx";
  const std::string older(100 << 10, 'o');
  write(out, older);
  std::string tmp = ok("docx_temp_path", json::object());
  // Written straight to the path, as the content plays no part here and no chunks are needed.
  write(tmp, std::string(1 << 20, 'n'));
  AppError e = fails("docx_finish", {{"docx_path", tmp}, {"out_path", out.string()}});
  EXPECT_EQ(e.code, "FILE.MOVE_FAILED");
  EXPECT_EQ(e.detail, "No space left on device (os error 28)");
  EXPECT_EQ(e.params, json({{"path", out.string()}}));
  EXPECT_EQ(read(out), older);
  EXPECT_EQ(names_in(full.path()), std::vector<std::string>{"report.docx"});
  EXPECT_EQ(fs::file_size(tmp), 1u << 20);
  EXPECT_NE(log().find("DOCX finish copy FAILED: No space left on device (os error 28)\n"), std::string::npos);
}

// A finish killed at any point of its copy leaves under the chosen name
// either the whole older document or the whole new one; the part file of a
// killed copy is removed by the next start's sweep.
TEST_F(DocxStream, AFinishKilledDuringItsCopyLeavesTheOldOrTheNewDocument) {
  SmallTmpfs streamed(64 << 20);
  ASSERT_TRUE(streamed.ready()) << "mounting a tmpfs needs root";
  TempDir runtime;
  // Declared after runtime and therefore destroyed before it, while the folder it names still
  // exists.
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path().string());
  const fs::path temp_dir = streamed.path();
  fs::create_directories(docx_temp_dir(temp_dir));
  const std::string docx = (docx_temp_dir(temp_dir) / "docx-1.tmp").string();
  const fs::path out = root() / "out" / "book.docx";
  // 24 MiB give the kill a copy long enough to land in, and the 64 MiB tmpfs has room for them.
  // The target lies under root, on another file system than the source, so the finish copies.
  std::string fresh(24 << 20, '\0');
  // The fixed seed gives the same bytes in each run, and random content makes a truncated or
  // partly written copy differ from the whole.
  std::mt19937 random(7);
  for (char& c : fresh) c = static_cast<char>(random());
  const std::string older = "the older document";
  // The first callback puts both files back for a trial, since a finish that got through has
  // replaced one and removed the other. The second calls docx_finish directly, and the third
  // checks what is left.
  run_kill_trials(
      12,
      [&] {
        write(out, older);
        write(docx, fresh);
      },
      [&] { (void)docx_finish(temp_dir, docx, out.string()); },
      [&](int trial) {
        // Read before the sweep, so the document has to be whole without any cleaning up. A
        // missing file reads as an empty string and matches neither version.
        std::string now = read(out);
        EXPECT_TRUE(now == older || now == fresh) << "trial " << trial << ": " << now.size() << " bytes";
        sweep_unfinished_part_files();
        EXPECT_EQ(names_in(out.parent_path()), std::vector<std::string>{"book.docx"}) << "trial " << trial;
      });
}

// A docx_path must name a file inside the folder and an out_path a file:
// the folder itself, a sub-folder and names ending in "/", "." or ".." are
// refused, and nothing is moved, created or removed.
TEST_F(DocxStream, FinishAndAbortRefuseFoldersForFiles) {
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "eHl6"}});
  fs::create_directories(docx_dir() / "sub");
  const std::string good_out = (root() / "o.docx").string();
  const std::string folder = docx_dir().string();
  // Four ways to name a folder: the docx folder plain, with a slash, with a dot, and a real
  // sub-folder inside it.
  for (const std::string& p : {folder, folder + "/", folder + "/.", (docx_dir() / "sub").string()}) {
    for (const char* name : {"docx_finish", "docx_abort"}) {
      // Both commands get the same arguments. The target is a good one, so the refusal can come
      // from docx_path alone.
      AppError e = fails(name, {{"docx_path", p}, {"out_path", good_out}});
      EXPECT_EQ(e.code, "FILE.BAD_PATH") << name << " " << p;
      EXPECT_EQ(e.detail, "临时文件路径不合法");
      EXPECT_EQ(e.params, json({{"path", p}}));
    }
  }
  fs::create_directories(root() / "dir");
  for (const std::string& out :
       {std::string("/"), (root() / "dir/").string(), (root() / "dir/.").string(), (root() / "dir/..").string()}) {
    AppError e = fails("docx_finish", {{"docx_path", tmp}, {"out_path", out}});
    EXPECT_EQ(e.code, "FILE.BAD_PATH") << out;
    EXPECT_EQ(e.detail, "输出路径不合法");
    EXPECT_EQ(e.params, json({{"path", out}}));
  }
  EXPECT_FALSE(fs::exists(good_out));
  // This is the name that numbering would make out of "/" if the path were not refused first.
  EXPECT_FALSE(fs::exists("/ (2)"));
  EXPECT_TRUE(fs::is_empty(root() / "dir"));
  EXPECT_TRUE(fs::is_directory(docx_dir() / "sub"));
  // After all the refusals the streamed file still holds its content, so the page can finish it
  // under a better name.
  EXPECT_EQ(read(tmp), "xyz");
}

TEST_F(DocxStream, FinishFailsWhenEveryNumberedNameIsTaken) {
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "eA=="}});
  fs::path out = root() / "full" / "r.pdf";
  fs::create_directories(out);
  // With r.pdf itself a folder, 2 to 999 fill the numbers. The name with 1000 is free, and finish
  // still fails, so 999 is the last one tried.
  for (int n = 2; n <= 999; ++n) fs::create_directories(root() / "full" / ("r (" + std::to_string(n) + ").pdf"));
  AppError e = fails("docx_finish", {{"docx_path", tmp}, {"out_path", out.string()}});
  EXPECT_EQ(e.code, "FILE.MOVE_FAILED");
  EXPECT_EQ(e.detail, "too many same-name files");
  EXPECT_EQ(e.params, json({{"path", out.string()}}));
  // A failed finish leaves the streamed file in place; removing it is up to the abort that
  // follows.
  EXPECT_TRUE(fs::exists(tmp));
  EXPECT_EQ(ok("docx_abort", {{"docx_path", tmp}}), nullptr);
  EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(DocxStream, PathsOutsideTheFolderAreRefusedAfterTheLogLine) {
  // Three near misses: a file beside the folder, one that climbs out through "..", and a folder
  // whose name merely begins with vellicor-docx, which a plain text prefix test would let in.
  const std::string outside[] = {(temp() / "x.tmp").string(), (docx_dir() / ".." / "x.tmp").string(),
                                 (temp() / "vellicor-docx2" / "x.tmp").string()};
  for (const std::string& p : outside) {
    for (const char* name : {"docx_append", "docx_finish", "docx_abort"}) {
      // One set of arguments serves the three commands, as it holds the keys that each of them
      // needs.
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
  // Three ".." undo t, out and case, so the path ends at escaped/r.docx right below root.
  std::string out = (root() / "case" / "out" / "t" / ".." / ".." / ".." / "escaped" / "r.docx").string();
  AppError e = fails("docx_finish", {{"docx_path", tmp}, {"out_path", out}});
  EXPECT_EQ(e.code, "FILE.BAD_PATH");
  EXPECT_EQ(e.detail, "输出路径不合法");
  EXPECT_EQ(e.params, json({{"path", out}}));
  EXPECT_FALSE(fs::exists(root() / "escaped"));
  // Not even the folders in front of the ".." parts may be created on the way to the refusal.
  EXPECT_FALSE(fs::exists(root() / "case"));
  EXPECT_TRUE(fs::exists(tmp));
}

TEST_F(DocxStream, BadBase64LeavesTheFileUnchanged) {
  std::string tmp = ok("docx_temp_path", json::object());
  ok("docx_append", {{"docx_path", tmp}, {"data_b64", "YWJj"}});
  // A line break is refused inside the text, though it is accepted at the end; YWI lacks its
  // closing "=".
  for (const char* bad : {"YW\nJj", "YWI"}) {
    AppError e = fails("docx_append", {{"docx_path", tmp}, {"data_b64", bad}});
    EXPECT_EQ(e.code, "INPUT.BAD_BASE64");
    EXPECT_TRUE(e.params.is_null());
  }
  EXPECT_EQ(read(tmp), "abc");
  // Aborting a path that was never written succeeds, so the page may abort without knowing whether
  // a chunk arrived.
  EXPECT_EQ(ok("docx_abort", {{"docx_path", (docx_dir() / "never-written.tmp").string()}}), nullptr);
}

}  // namespace
}  // namespace vellicor::testing
