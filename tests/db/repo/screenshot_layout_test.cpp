/*
 * Runs migrate_screenshot_layout on real folders in a temporary case and checks both the disk and
 * the database afterwards. The migration moves a project folder whose last name is 截图 to a sibling
 * called shots, renames the subfolders it knows, and rewrites the paths stored for the project and
 * its shots. Each test therefore sets up files and rows first, migrates, then compares the two
 * sides. Folders that lie or lead outside the case must stay as they are, in both places, and a
 * failed move must leave the stored folder unchanged.
 */
#include "db/repo/screenshot_layout.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/case_fixture.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// While it lives, nothing can be created, renamed or removed in dir. Root
// is not bound by mode bits, so as root dir is bind-mounted read-only onto
// itself (the rename then fails with EROFS); anyone else loses the write
// permission (EACCES).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path dir) : dir_(std::move(dir)), as_root_(::geteuid() == 0) {
    if (!as_root_) {
      ready_ = ::chmod(dir_.c_str(), 0555) == 0;
      return;
    }
    // Binding the folder onto itself makes it a mount point of its own, which the next call can
    // turn read-only without touching the rest of the file system. It takes two calls because
    // Linux ignores MS_RDONLY on the first bind.
    bound_ = ::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    ready_ = bound_ && ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyFolder() {
    // Depends on bound_ and not ready_, so the mount is also removed when the bind worked but the
    // read-only remount failed. MNT_DETACH lets it go even while something still uses it.
    if (bound_) ::umount2(dir_.c_str(), MNT_DETACH);
    if (!as_root_) ::chmod(dir_.c_str(), 0755);
  }
  // A copy would undo the mount or the mode a second time, and too early for the original.
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool ready() const { return ready_; }

 private:
  fs::path dir_;
  bool as_root_;
  bool bound_ = false;
  bool ready_ = false;
};

class LayoutTest : public testing::OpenCaseFixture {
 protected:
  // Every shot added here belongs to file 1, whose row is created together with shot 1. So
  // add_project() must come first, for video v1, and shot 1 must be added before the others.
  void add_shot(int id, const std::string& rel, const std::string& thumb, const std::string& voice) {
    if (id == 1)
      exec("INSERT INTO video_files (id,video_id,seq_index,file_name,created_ms) VALUES (1,'v1',0,'a.mp4',1)");
    ASSERT_TRUE(conn()
                    .execute("INSERT INTO shots (id,file_id,rel_path,thumb_rel_path,voice_rel_path,time_secs,name,"
                             "created_ms,updated_ms) VALUES (?1,1,?2,?3,?4,0,'n',1,1)",
                             {id, rel, thumb, voice})
                    .ok());
  }
  std::string shot_column(int id, const std::string& column) {
    return text("SELECT " + column + " FROM shots WHERE id=" + std::to_string(id));
  }
  fs::path in_case(const std::string& rel) { return fs::path(case_dir_) / rel; }
  bool exists(const std::string& rel) { return fs::exists(in_case(rel)); }
};

TEST_F(LayoutTest, MovesTheLegacyFoldersAndRewritesThePaths) {
  // The closing slash is deliberate input: the folder name must still be recognised, and the
  // stored result is "M/shots" without it.
  add_project("M/截图/");
  touch(in_case("M/截图/z原始/a@1.png"));
  touch(in_case("M/截图/a缩放50/a@1.png"));
  // Begins like z原始 but is not that name, so it moves along with its parent and keeps its own
  // name.
  touch(in_case("M/截图/z原始2/keep.png"));
  add_shot(1, "M/截图/z原始/a@1.png", "M/截图/z原始/.thumbs/a@1.jpg", "M/截图/z原始/a@1.m4a");
  add_shot(2, "M/截图/a缩放50/a@1.png", "M/截图/a缩放50/t.jpg", "");

  ASSERT_TRUE(migrate_screenshot_layout(conn(), case_dir_).ok());
  EXPECT_TRUE(exists("M/shots/raw/a@1.png"));
  EXPECT_TRUE(exists("M/shots/scaled-50/a@1.png"));
  EXPECT_TRUE(exists("M/shots/z原始2/keep.png"));
  EXPECT_FALSE(exists("M/截图"));
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects"), "M/shots");
  EXPECT_EQ(shot_column(1, "rel_path"), "M/shots/raw/a@1.png");
  EXPECT_EQ(shot_column(1, "thumb_rel_path"), "M/shots/raw/.thumbs/a@1.jpg");
  EXPECT_EQ(shot_column(1, "voice_rel_path"), "M/shots/raw/a@1.m4a");
  EXPECT_EQ(shot_column(2, "rel_path"), "M/shots/scaled-50/a@1.png");
  // In the scaled folder the test expects rel_path to change and the thumbnail path to keep its
  // stored text, unlike shot 1, where all three paths change.
  EXPECT_EQ(shot_column(2, "thumb_rel_path"), "M/截图/a缩放50/t.jpg");

  // Done once: the folder is now "shots", so a second run changes nothing.
  ASSERT_TRUE(migrate_screenshot_layout(conn(), case_dir_).ok());
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects"), "M/shots");
}

TEST_F(LayoutTest, MergesIntoAnExistingShotsFolder) {
  add_project("M/截图");
  touch(in_case("M/截图/only-old.png"));
  touch(in_case("M/截图/both.png"));
  // The same name on both sides: the file in shots is not overwritten and the old one stays where
  // it was, which also keeps the old folder in existence. The stored folder switches to shots all
  // the same.
  touch(in_case("M/shots/both.png"));
  ASSERT_TRUE(migrate_screenshot_layout(conn(), case_dir_).ok());
  EXPECT_TRUE(exists("M/shots/only-old.png"));
  EXPECT_TRUE(exists("M/截图/both.png"));
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects"), "M/shots");
}

TEST_F(LayoutTest, AMissingLegacyFolderStillGetsItsPathsRewritten) {
  add_project("截图");
  // No file is created, so the rewrite can't depend on a move having taken place. The folder also
  // has no parent part, so the result is plain "shots".
  add_shot(1, "截图/z原始/a@1.png", "", "");
  ASSERT_TRUE(migrate_screenshot_layout(conn(), case_dir_).ok());
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects"), "shots");
  EXPECT_EQ(shot_column(1, "rel_path"), "shots/raw/a@1.png");
}

TEST_F(LayoutTest, OtherFolderNamesAndFoldersOutsideTheCaseAreLeftAlone) {
  const fs::path outside = root_ / "elsewhere" / "截图";
  touch(outside / "z原始" / "a.png");
  add_project(outside.string());
  // p2 climbs out of the case with "..", and p3 stays inside but its last name is 截图x, not 截图.
  exec(
      "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
      "('p2','case-1','Q','q','../up/截图','',1,1),('p3','case-1','R','r','r/截图x','',1,1)");
  touch(root_ / "up" / "截图" / "a.png");
  ASSERT_TRUE(migrate_screenshot_layout(conn(), case_dir_).ok());
  EXPECT_TRUE(fs::exists(outside / "z原始" / "a.png"));
  EXPECT_TRUE(fs::exists(root_ / "up" / "截图" / "a.png"));
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects WHERE id='p1'"), outside.string());
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects WHERE id='p2'"), "../up/截图");
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects WHERE id='p3'"), "r/截图x");
}

TEST_F(LayoutTest, AShotsFolderLinkedOutsideTheCaseIsLeftAlone) {
  const fs::path outside = root_ / "elsewhere";
  touch(outside / "z原始" / "a.png");
  touch(in_case("M/截图/b.png"));
  // The legacy folder itself is inside the case, but merging into this link would put b.png
  // outside it. The touch above has already created M, which the link needs.
  fs::create_symlink(outside, in_case("M/shots"));
  add_project("M/截图");
  ASSERT_TRUE(migrate_screenshot_layout(conn(), case_dir_).ok());
  EXPECT_TRUE(fs::exists(outside / "z原始" / "a.png"));
  EXPECT_FALSE(fs::exists(outside / "b.png"));
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects"), "M/截图");
}

TEST_F(LayoutTest, ALegacyFolderReachedThroughALinkOutsideTheCaseIsLeftAlone) {
  const fs::path outside = root_ / "elsewhere";
  touch(outside / "截图" / "z原始" / "a.png");
  touch(outside / "other" / "截图" / "b.png");
  touch(in_case("N/shots/keep.png"));
  // Two ways to leave the case: for p1 a parent folder is the link, for p2 the legacy folder
  // itself is. N/shots is a real folder, so p2 would have a valid place to merge into if its
  // source were not checked.
  fs::create_directory_symlink(outside, in_case("M"));
  fs::create_directory_symlink(outside / "other" / "截图", in_case("N/截图"));
  add_project("M/截图");
  exec(
      "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
      "('p2','case-1','Q','q','N/截图','',1,1)");
  // Skipping such a folder counts as success, not as an error.
  ASSERT_TRUE(migrate_screenshot_layout(conn(), case_dir_).ok());
  EXPECT_TRUE(fs::exists(outside / "截图" / "z原始" / "a.png"));
  EXPECT_FALSE(fs::exists(outside / "shots"));
  EXPECT_TRUE(fs::exists(outside / "other" / "截图" / "b.png"));
  EXPECT_FALSE(exists("N/shots/b.png"));
  EXPECT_EQ(text("SELECT group_concat(screenshot_dir, ' ') FROM projects"), "M/截图 N/截图");
}

TEST_F(LayoutTest, AFailedMoveNamesTheFolder) {
  add_project("M/截图");
  touch(in_case("M/截图/a.png"));
  // The lambda ends the freeze as soon as the result is returned, so the checks below and the
  // removal of the temporary directory find M writable again.
  auto migrated = [&] {
    // M is frozen and not 截图, because renaming an entry needs write access to the folder that
    // holds it.
    ReadOnlyFolder frozen(in_case("M"));
    EXPECT_TRUE(frozen.ready()) << "as root the folder is made read-only by a bind mount, which needs CAP_SYS_ADMIN";
    return migrate_screenshot_layout(conn(), case_dir_);
  }();
  ASSERT_FALSE(migrated.ok());
  // Just the start is compared, since the system's reason after the colon depends on how the
  // folder was frozen.
  EXPECT_TRUE(migrated.error().starts_with("迁移截图目录失败 " + in_case("M/截图").string() + ": "))
      << migrated.error();
  EXPECT_EQ(text("SELECT screenshot_dir FROM projects"), "M/截图");
}

}  // namespace
}  // namespace vellicor
