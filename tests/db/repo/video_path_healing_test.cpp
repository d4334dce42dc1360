/*
 * Checks that video file rows whose file is gone are pointed at copies found in the case's videos
 * folder. The tests lay out real files and matching rows, call heal, then read back what was
 * stored. MissingOnly leaves rows with a present source alone, while Force repoints those too. The
 * result counts rows written, which can include a row that gets the same name again while the
 * case's copy flag is off.
 */
#include "db/repo/video_path_healing.h"

#include "support/case_fixture.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

class HealingTest : public testing::OpenCaseFixture {
 protected:
  HealingTest() {
    add_project();
    source_ = root_ / "src";
    fs::create_directories(source_);
  }

  void set_copy_flag(int flag) { exec("UPDATE case_info SET copy_videos_to_case=" + std::to_string(flag)); }

  // One file row of v1 at seq_index `seq`.
  void add_file(int seq, const std::string& origin, const std::string& in_case, const std::string& file_name) {
    // ASSERT_TRUE leaves only this helper: the test is marked as failed, but its body runs on.
    ASSERT_TRUE(conn()
                    .execute("INSERT INTO video_files (video_id,seq_index,file_name,origin_filepath,"
                             "in_case_file_name,created_ms) VALUES ('v1',?1,?2,?3,?4,1)",
                             {seq, file_name, origin, in_case})
                    .ok());
  }

  std::string in_case(int seq) {
    return text("SELECT in_case_file_name FROM video_files WHERE seq_index=" + std::to_string(seq));
  }
  std::int64_t copy_flag() { return integer("SELECT copy_videos_to_case FROM case_info"); }
  std::int64_t heal(HealMode mode) {
    auto healed = heal_video_paths(conn(), case_dir_, mode);
    EXPECT_TRUE(healed.ok()) << healed.error();
    // No test expects -1, so the caller's own comparison fails as well.
    return healed.ok() ? healed.value() : -1;
  }
  fs::path videos() { return fs::path(case_dir_) / "videos"; }

  fs::path source_;
};

TEST_F(HealingTest, NoVideosFolderChangesNothing) {
  add_file(0, "/gone/a.mp4", "", "a.mp4");
  EXPECT_EQ(heal(HealMode::MissingOnly), 0);
  touch(fs::path(case_dir_) / "videos-file");
  fs::rename(fs::path(case_dir_) / "videos-file", videos());  // a file named "videos"
  // Even Force does nothing when the path is a plain file and not a folder.
  EXPECT_EQ(heal(HealMode::Force), 0);
  EXPECT_EQ(in_case(0), "");
}

TEST_F(HealingTest, PresentSourcesStayAndTheFlagStaysOff) {
  touch(source_ / "a.mp4");
  touch(videos() / "a.mp4");
  add_file(0, (source_ / "a.mp4").string(), "", "a.mp4");
  // The source is still there, so the copy of the same name is not taken.
  EXPECT_EQ(heal(HealMode::MissingOnly), 0);
  EXPECT_EQ(copy_flag(), 0);
}

TEST_F(HealingTest, MissingSourcesTakeTheirCopies) {
  touch(videos() / "copy.mp4");
  touch(videos() / "b.mp4");
  touch(videos() / "c.mp4");
  fs::create_directories(videos() / "dir.mp4");
  fs::create_symlink(videos() / "c.mp4", videos() / "link.mp4");
  fs::create_symlink(videos() / "nowhere", videos() / "dangling.mp4");
  add_file(0, "/gone/a.mp4", "copy.mp4", "x.mp4");         // its own copy name, written again
  add_file(1, "/gone/b.mp4", "  ", "zzz.mp4");             // blank name: the origin's name wins
  add_file(2, "/gone/dir.mp4", "", "link.mp4");            // a directory never counts; a link to a file does
  add_file(3, "/gone/dangling.mp4", "", " c.mp4");         // dangling link; name tested with its blank
  add_file(4, "/gone/e.mp4", "../copy.mp4", "sub/b.mp4");  // names that leave the folder are never used
  // Rows 0, 1 and 2 count. Row 2 passes over the directory that its origin names and takes its
  // file_name instead. Rows 3 and 4 find no usable name and keep what they had.
  EXPECT_EQ(heal(HealMode::MissingOnly), 3);
  EXPECT_EQ(in_case(0), "copy.mp4");
  EXPECT_EQ(in_case(1), "b.mp4");
  EXPECT_EQ(in_case(2), "link.mp4");
  EXPECT_EQ(in_case(3), "");
  EXPECT_EQ(in_case(4), "../copy.mp4");
  // Healing any row turns the flag on; with nothing healed, as in the test before, it stays 0.
  EXPECT_EQ(copy_flag(), 1);
}

TEST_F(HealingTest, WithTheFlagSetAGoneCopyIsRepointed) {
  set_copy_flag(1);
  touch(videos() / "a.mp4");
  add_file(0, "/gone/a.mp4", "old.mp4", "a.mp4");
  // With the flag on, the row's own copy is what must exist. old.mp4 does not, so the origin's
  // name is tried next.
  EXPECT_EQ(heal(HealMode::MissingOnly), 1);
  EXPECT_EQ(in_case(0), "a.mp4");
}

TEST_F(HealingTest, ForceRepointsPresentRowsButNotTheirOwnCopies) {
  set_copy_flag(1);
  touch(videos() / "a.mp4");
  touch(videos() / "b.mp4");
  touch(source_ / "b.mp4");
  add_file(0, "/gone/a.mp4", "a.mp4", "a.mp4");
  add_file(1, (source_ / "b.mp4").string(), "", "b.mp4");
  // Only row 1 is written. Row 0 already names an existing copy and the flag is already on, so it
  // has nothing to change.
  EXPECT_EQ(heal(HealMode::Force), 1);
  EXPECT_EQ(in_case(1), "b.mp4");
}

TEST_F(HealingTest, ForceWithTheFlagOffCountsOwnCopiesAndSetsTheFlag) {
  touch(videos() / "a.mp4");
  add_file(0, "/gone/a.mp4", "a.mp4", "a.mp4");
  // The same row as in the test above, but with the flag off it is counted.
  EXPECT_EQ(heal(HealMode::Force), 1);
  EXPECT_EQ(copy_flag(), 1);
}

}  // namespace
}  // namespace vellicor
