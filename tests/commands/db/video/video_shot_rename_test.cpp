/*
 * Creates shot rows and matching files in a case folder, renames a video's base name through the
 * command video_rename_shots, then compares the disk with the database. Both have to change
 * together: files move on disk, the rows follow, and a failure in either step must leave the old
 * names in both places. ShotRename opens the case and adds video v before its tests run, while the
 * last two tests use the plain VideoCommands fixture with no case opened.
 */
#include <gmock/gmock.h>

#include "commands/db/video/video_fixture.h"
#include "commands/db/video/video_shot_rename.h"
#include "platform/file_io.h"

namespace vellicor::testing {
namespace {

class ShotRename : public VideoCommands {
 protected:
  void SetUp() override {
    open_case();
    add_video("v", json::array({file_json(0, "clip.mp4"), file_json(1, "clip2.mp4")}));
    file_ = file_id("v", 0);
  }
  // A shot on the video's first file whose named files exist on disk.
  std::int64_t shot(const std::string& rel, const std::string& thumb = "", const std::string& voice = "",
                    const std::string& name = "", double time = 1) {
    // Each file's content is its own original relative path, so after a rename the content still
    // tells which file was moved there.
    for (const std::string& p : {rel, thumb, voice})
      if (!p.empty()) touch(c() / p, p);
    return add_shot(file_, rel, thumb, voice, name, time);
  }
  json rename(const std::string& old_base, const std::string& new_base, const std::string& video = "v") {
    return call("video_rename_shots", {{"video_id", video}, {"old_base", old_base}, {"new_base", new_base}});
  }
  std::string column(std::int64_t id, const std::string& name) {
    // A NULL column comes back as the text <null>, which keeps it distinct from an empty string; a
    // shot added without a voice file reads this way.
    return text("SELECT COALESCE(" + name + ",'<null>') FROM shots WHERE id=" + std::to_string(id));
  }
  fs::path c() const { return fs::path(case_dir_); }
  std::int64_t file_ = 0;
};

TEST_F(ShotRename, QualifyingShotsGetTheNewBaseOnDiskAndInTheDatabase) {
  const std::int64_t main = shot("p1/raw/clip@3.00.png", "p1/raw/.thumbs/clip@3.00.png", "", "clip@3.00 clip@3.00", 3);
  const std::int64_t odd_thumb = shot("p1/raw/clip@4.00.png", "p1/raw/.thumbs/t4.png", "", "四", 4);
  const std::int64_t other = shot("p1/raw/clip2@1.00.png", "", "", "clip2@1.00", 5);
  const std::int64_t mine = shot("p1/raw/myclip@1.00.png", "", "", "myclip@1.00", 6);

  EXPECT_EQ(rename("clip", "clip-1"), (json{{"ok", true}, {"value", 2}}));
  EXPECT_FALSE(fs::exists(c() / "p1/raw/clip@3.00.png"));
  EXPECT_EQ(read(c() / "p1/raw/clip-1@3.00.png"), "p1/raw/clip@3.00.png");
  EXPECT_EQ(read(c() / "p1/raw/.thumbs/clip-1@3.00.png"), "p1/raw/.thumbs/clip@3.00.png");
  EXPECT_EQ(column(main, "rel_path"), "p1/raw/clip-1@3.00.png");
  EXPECT_EQ(column(main, "thumb_rel_path"), "p1/raw/.thumbs/clip-1@3.00.png");
  EXPECT_EQ(column(main, "voice_rel_path"), "<null>");
  EXPECT_EQ(column(main, "name"), "clip-1@3.00 clip-1@3.00");
  EXPECT_GT(integer("SELECT updated_ms FROM shots WHERE id=" + std::to_string(main)), 1);

  EXPECT_EQ(column(odd_thumb, "rel_path"), "p1/raw/clip-1@4.00.png");
  // The image qualifies but its thumbnail, t4.png, does not carry the base, so only the image
  // moves and the thumbnail path stays valid.
  EXPECT_EQ(column(odd_thumb, "thumb_rel_path"), "p1/raw/.thumbs/t4.png");
  EXPECT_TRUE(fs::exists(c() / "p1/raw/.thumbs/t4.png"));
  EXPECT_EQ(column(odd_thumb, "name"), "四");

  // Rows start with updated_ms at 1, so a value still at 1 proves that the rename did not write
  // the row.
  for (std::int64_t untouched : {other, mine})
    EXPECT_EQ(integer("SELECT updated_ms FROM shots WHERE id=" + std::to_string(untouched)), 1);
  EXPECT_TRUE(fs::exists(c() / "p1/raw/clip2@1.00.png"));
  EXPECT_TRUE(fs::exists(c() / "p1/raw/myclip@1.00.png"));
  // The match is case-sensitive: the files are now called clip-1, so "Clip-1" finds none of them.
  EXPECT_EQ(rename("Clip-1", "x"), (json{{"ok", true}, {"value", 0}}));
}

TEST_F(ShotRename, EmptyOrEqualBasesAndVideosWithoutShotsAnswerZero) {
  shot("p1/raw/clip@1.00.png");
  for (const auto& [old_base, new_base] :
       std::vector<std::pair<std::string, std::string>>{{"", "x"}, {"clip", ""}, {"clip", "clip"}})
    EXPECT_EQ(rename(old_base, new_base, "unknown"), (json{{"ok", true}, {"value", 0}}));
  EXPECT_EQ(rename("clip", "new", "unknown"), (json{{"ok", true}, {"value", 0}}));
  EXPECT_TRUE(fs::exists(c() / "p1/raw/clip@1.00.png"));
}

TEST_F(ShotRename, AnExistingTargetUndoesTheEarlierRenamesAndChangesNoRow) {
  const std::int64_t first = shot("p1/raw/clip@1.00.png", "p1/raw/.thumbs/clip@1.00.png", "", "clip@1.00", 1);
  shot("p1/raw/clip@2.00.png", "", "", "clip@2.00", 2);
  // Only the second shot's target is taken. The first shot's image and thumbnail have free
  // targets, so an implementation that stops at the conflict without undoing would leave them
  // under the new name.
  touch(c() / "p1/raw/new@2.00.png", "occupied");

  EXPECT_EQ(rename("clip", "new"),
            error("DB.SAVE_FAILED", "目标文件已存在: " + (c() / "p1/raw/new@2.00.png").string()));
  EXPECT_EQ(read(c() / "p1/raw/clip@1.00.png"), "p1/raw/clip@1.00.png");
  EXPECT_EQ(read(c() / "p1/raw/.thumbs/clip@1.00.png"), "p1/raw/.thumbs/clip@1.00.png");
  EXPECT_FALSE(fs::exists(c() / "p1/raw/new@1.00.png"));
  EXPECT_EQ(read(c() / "p1/raw/new@2.00.png"), "occupied");
  EXPECT_EQ(column(first, "rel_path"), "p1/raw/clip@1.00.png");
  EXPECT_EQ(integer("SELECT MAX(updated_ms) FROM shots"), 1);
}

TEST_F(ShotRename, AFailedDatabaseUpdateMovesTheFilesBack) {
  const std::int64_t mine = shot("p1/raw/clip@1.00.png", "", "", "clip@1.00");
  add_video("w", json::array({file_json(0, "w.mp4")}));
  // The row of the other video claims the new path without a file on disk. The move on disk
  // therefore finds its target free, and the conflict first shows when the UNIQUE constraint
  // rejects the row update.
  add_shot(file_id("w", 0), "p1/raw/new@1.00.png");

  EXPECT_EQ(rename("clip", "new"), error("DB.SAVE_FAILED", "UNIQUE constraint failed: shots.rel_path"));
  EXPECT_TRUE(fs::exists(c() / "p1/raw/clip@1.00.png"));
  EXPECT_FALSE(fs::exists(c() / "p1/raw/new@1.00.png"));
  EXPECT_EQ(column(mine, "rel_path"), "p1/raw/clip@1.00.png");
}

TEST_F(ShotRename, AMissingThumbnailFailsTheRenameAndTheImageMovesBack) {
  // The row is added directly because shot() would also create the thumbnail; here the database
  // names a thumbnail that the disk does not have.
  add_shot(file_, "p1/raw/clip@1.00.png", "p1/raw/clip@1.00.thumb.png");
  touch(c() / "p1/raw/clip@1.00.png");
  const fs::path from = c() / "p1/raw/clip@1.00.thumb.png";
  const fs::path to = c() / "p1/raw/new@1.00.thumb.png";
  EXPECT_EQ(rename("clip", "new"),
            error("DB.SAVE_FAILED", "重命名截图失败（可能文件被占用）: " + from.string() + " → " + to.string() + " (" +
                                        os_error_text(ENOENT) + ")"));
  EXPECT_TRUE(fs::exists(c() / "p1/raw/clip@1.00.png"));
  EXPECT_FALSE(fs::exists(c() / "p1/raw/new@1.00.png"));
}

TEST_F(ShotRename, AShotWithAFileOutsideTheCaseIsLeftAlone) {
  // An absolute path is stored in rel_path. The file name matches the base, so it is the location
  // alone that excludes the shot, and it counts as 0 renamed rather than as an error.
  const fs::path outside = root_ / "elsewhere" / "clip@1.00.png";
  touch(outside);
  const std::int64_t id = add_shot(file_, outside.string());
  EXPECT_EQ(rename("clip", "new"), (json{{"ok", true}, {"value", 0}}));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_EQ(column(id, "rel_path"), outside.string());
}

TEST_F(VideoCommands, RollbackReportListsTheUndosThatFailed) {
  touch(root_ / "b");
  // Each entry is a finished rename, old path first, and undoing it moves the second path back to
  // the first. b exists and returns to a; d does not exist, so that undo fails with ENOENT and is
  // the one listed.
  const std::vector<FileRename> done = {{(root_ / "a").string(), (root_ / "b").string()},
                                        {(root_ / "c").string(), (root_ / "d").string()}};
  EXPECT_EQ(rename_rollback_report("first", done), "first\n回滚部分文件也失败，磁盘文件停在中间状态：\n  回滚失败: " +
                                                       (root_ / "d").string() + " (" + os_error_text(ENOENT) + ")");
  EXPECT_TRUE(fs::exists(root_ / "a"));
  // With nothing to undo, the original message comes back without the rollback heading.
  EXPECT_EQ(rename_rollback_report("only", {}), "only");
}

TEST_F(VideoCommands, RenameShotsNeedsAnOpenCase) {
  EXPECT_EQ(call("video_rename_shots", {{"video_id", "v"}, {"old_base", "a"}, {"new_base", "b"}}),
            error("DB.SAVE_FAILED", "案件目录未记录，请先打开案件"));
}

}  // namespace
}  // namespace vellicor::testing
