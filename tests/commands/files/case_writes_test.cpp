/*
 * Runs the commands that write into a case folder or count its contents, and checks their answers,
 * error codes and effects on disk. The ok and fails helpers send a command by name with JSON
 * arguments. Only shot_write_target depends here on the case folder recorded in the context, which
 * open_case sets; the other commands get their paths as arguments. The last test calls
 * count_exported_docs directly to watch its budget.
 */
#include "commands/files/case_writes.h"
#include "commands/files/files_fixture.h"
#include "db/case_db_openers.h"
#include "db/case_db_path.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

class CaseWrites : public FilesFixture {
 protected:
  fs::path case_dir() const { return root() / "case"; }
  // Creates the folder and then records it under the mutex that guards the shared case directory.
  void open_case(const fs::path& dir) {
    fs::create_directories(dir);
    std::lock_guard<std::mutex> lock(ctx_.case_db.case_dir->mutex);
    ctx_.case_db.case_dir->dir = dir;
  }
};

// Nothing records a case here, and the refused call must not create the requested folder either.
TEST_F(CaseWrites, ShotTargetNeedsAnOpenCase) {
  AppError e = fails("shot_write_target", {{"dir", (case_dir() / "raw").string()}, {"name", "a.png"}});
  EXPECT_EQ(e.code, "CASE.NOT_OPEN");
  EXPECT_EQ(e.detail, "案件目录未记录，请先打开案件");
  EXPECT_FALSE(fs::exists(case_dir() / "raw"));
}

TEST_F(CaseWrites, ShotTargetIsTheCanonicalFolderInsideTheCase) {
  open_case(case_dir());
  fs::create_directory_symlink(case_dir(), root() / "case-link");
  {
    // The inner block releases the mutex before the command runs; std::mutex is not recursive, so
    // holding it would block a command that locks it.
    std::lock_guard<std::mutex> lock(ctx_.case_db.case_dir->mutex);
    ctx_.case_db.case_dir->dir = root() / "case-link";
  }
  fs::path canonical_case = fs::canonical(case_dir());
  // The case is recorded through a link, yet the answer is the real path. Only the last part of
  // the name is kept: "sub/x.png" becomes "x.png".
  EXPECT_EQ(ok("shot_write_target", {{"dir", (root() / "case-link" / "p" / "raw").string()}, {"name", "sub/x.png"}}),
            (canonical_case / "p" / "raw" / "x.png").string());
  EXPECT_EQ(ok("shot_write_target", {{"dir", case_dir().string()}, {"name", "a.png"}}),
            (canonical_case / "a.png").string());

  fs::path outside = root() / "elsewhere";
  AppError e = fails("shot_write_target", {{"dir", outside.string()}, {"name", "a.png"}});
  EXPECT_EQ(e.code, "FILE.PATH_OUTSIDE");
  // fs::canonical throws on a missing path, so this also relies on the folder existing after the
  // refused call.
  EXPECT_EQ(e.params, json({{"dir", fs::canonical(outside).string()}}));
  EXPECT_EQ(e.detail, "目标目录不在案件目录内: " + fs::canonical(outside).string());
  EXPECT_EQ(fails("shot_write_target", {{"dir", (case_dir() / ".." / "other").string()}, {"name", "a.png"}}).code,
            "FILE.PATH_OUTSIDE");
  // The link lies inside the case but leads out of it, so a check of the unresolved path would let
  // it through.
  fs::create_directory_symlink(outside, case_dir() / "escape");
  EXPECT_EQ(fails("shot_write_target", {{"dir", (case_dir() / "escape").string()}, {"name", "a.png"}}).code,
            "FILE.PATH_OUTSIDE");

  // Unlike "sub/x.png" above, these names are refused, the second one although its separator is a
  // backslash.
  for (const char* name : {"..", "..\\x.png"}) {
    AppError bad = fails("shot_write_target", {{"dir", (case_dir() / "made").string()}, {"name", name}});
    EXPECT_EQ(bad.code, "FILE.BAD_NAME");
    EXPECT_EQ(bad.params, json({{"name", name}}));
  }
  // The folder is made before the name is checked, so it exists although both calls failed.
  EXPECT_TRUE(fs::is_directory(case_dir() / "made"));
}

TEST_F(CaseWrites, SaveScreenshotMovesOnlyGrabbedFrames) {
  // The source's place decides between move and copy: a file in this folder is gone after saving.
  fs::path frame = temp() / "vellicor-frames" / "f.png";
  write(frame, "frame");
  fs::path target = case_dir() / "raw" / "shot.png";
  write(target, "old");
  EXPECT_EQ(ok("save_screenshot",
               {{"dir", (case_dir() / "raw").string()}, {"name", "shot.png"}, {"src_path", frame.string()}}),
            target.string());
  // An existing target is replaced, not given a new name.
  EXPECT_EQ(read(target), "frame");
  EXPECT_FALSE(fs::exists(frame));

  fs::path user_file = root() / "mine.png";
  write(user_file, "mine");
  ok("save_screenshot", {{"dir", (case_dir() / "raw").string()}, {"name", "b.png"}, {"src_path", user_file.string()}});
  EXPECT_EQ(read(case_dir() / "raw" / "b.png"), "mine");
  EXPECT_TRUE(fs::exists(user_file)) << "a source outside the frames folder is never deleted";

  AppError e = fails(
      "save_screenshot",
      {{"dir", (case_dir() / "raw").string()}, {"name", "shot.png"}, {"src_path", (root() / "gone.png").string()}});
  EXPECT_EQ(e.code, "FILE.WRITE_FAILED");
  EXPECT_EQ(e.params, json({{"path", target.string()}}));
  // The failed save from a missing source leaves the earlier picture as it was.
  EXPECT_EQ(read(target), "frame");
  // The frame was already moved away, so this error shows that the name is checked before the
  // source is looked at.
  EXPECT_EQ(
      fails("save_screenshot", {{"dir", (case_dir() / "raw").string()}, {"name", "../x"}, {"src_path", frame.string()}})
          .code,
      "FILE.BAD_NAME");
}

// shot.png and shot(1).png are taken, so the copy becomes shot(2).png and neither is overwritten.
// A folder as source counts as not found.
TEST_F(CaseWrites, CopyFileToDirPicksAFreeName) {
  write(root() / "in" / "shot.png", "new");
  write(case_dir() / "set" / "shot.png", "a");
  write(case_dir() / "set" / "shot(1).png", "b");
  EXPECT_EQ(
      ok("copy_file_to_dir", {{"src", (root() / "in" / "shot.png").string()}, {"dir", (case_dir() / "set").string()}}),
      (case_dir() / "set" / "shot(2).png").string());
  EXPECT_EQ(read(case_dir() / "set" / "shot(2).png"), "new");
  AppError e = fails("copy_file_to_dir", {{"src", (root() / "in").string()}, {"dir", (case_dir() / "set").string()}});
  EXPECT_EQ(e.code, "FILE.NOT_FOUND");
  EXPECT_EQ(e.params, json({{"path", (root() / "in").string()}}));
}

TEST_F(CaseWrites, CaseStatsCountsTheDatabaseAndTheDocuments) {
  write(case_dir() / "A.DOCX", "x");
  write(case_dir() / "out" / "b.pdf", "x");
  write(case_dir() / "~$c.docx", "x");
  write(case_dir() / "d.docx.bak", "x");
  write(case_dir() / "_database" / "e.pdf", "x");
  fs::path deep = case_dir();
  // Eight folders down, so eight.pdf and nine.pdf lie at neighbouring depths.
  for (int i = 0; i < 8; ++i) deep /= "n";
  write(deep / "eight.pdf", "x");
  write(deep / "n" / "nine.pdf", "x");
  // Without a database the first three counts are 0 and the call still succeeds. Comparing the
  // dumped text also fixes the order of the keys.
  EXPECT_EQ(ok("case_stats", {{"case_dir", case_dir().string()}}).dump(),
            R"({"videos":0,"shots":0,"tags":0,"exports":4})");

  auto conn = open_case_db(case_db_path(case_dir()), CaseDbAccess::ReadWrite, ctx_.paths.app_data);
  ASSERT_TRUE(conn.ok()) << conn.error();
  ASSERT_TRUE(
      conn.value()
          ->exec("CREATE TABLE videos(id INTEGER); INSERT INTO videos VALUES (1), (2);"
                 "CREATE TABLE shot_tag_links(tag_id INTEGER); INSERT INTO shot_tag_links VALUES (7), (7), (8);")
          .ok());
  // Closes the connection before the command opens the database itself.
  conn.value().reset();
  // Three link rows name two different tags, 7 and 8, so tags is 2. No table for shots was
  // created, and that count stays 0 rather than failing.
  EXPECT_EQ(ok("case_stats", {{"case_dir", case_dir().string()}}).dump(),
            R"({"videos":2,"shots":0,"tags":2,"exports":4})");
}

// A walk stops when its entries are spent and answers what it counted; the
// folders it entered and the files it passed over each take one.
TEST_F(CaseWrites, CountingExportsStopsWhenItsEntriesAreSpent) {
  for (int i = 0; i < 6; ++i) write(case_dir() / "sub" / ("d" + std::to_string(i) + ".docx"), "x");
  for (std::uint64_t budget : {0u, 1u, 4u, 100u}) {
    SCOPED_TRACE(budget);
    std::uint64_t counter = 0, left = budget;
    count_exported_docs(case_dir(), 0, counter, left);
    // Entering "sub" takes one entry, so a budget of 4 counts 3 files. Zero is handled apart
    // because the unsigned subtraction would wrap round to a huge number.
    EXPECT_EQ(counter, std::min<std::uint64_t>(budget == 0 ? 0 : budget - 1, 6));
    // One folder and six files use 7 of 100, leaving 93; the smaller budgets are used up.
    EXPECT_EQ(left, budget == 100u ? 93u : 0u);
  }
}

}  // namespace
}  // namespace vellicor::testing
