/*
 * Tests the commands that turn the files of an image set into shots, remove them one at a time and
 * rebuild their stored paths. Each test starts from set v3 and compares the whole shots table as
 * one line of text, so an unwanted change to a row shows as well. The paths depend on the case
 * folder and on each file's in-case name or origin path, which the tests alter with direct SQL
 * between the calls.
 */
#include "shot_command_fixture.h"

namespace vellicor {
namespace {

using testing::ShotCommandTest;
namespace fs = std::filesystem;

// Image set v3 ("images") of project p1 with three files 10, 11, 12.
class ImageSets : public ShotCommandTest {
 protected:
  ImageSets() {
    exec("INSERT INTO videos (id,project_id,sort_seq,name,kind,added_ms) VALUES ('v3','p1',2,'set','images',1)");
    // The seq_index values 0, 1 and 2 come back below as the shot times 0.0, 1.0 and 2.0.
    exec(
        "INSERT INTO video_files (id,video_id,seq_index,file_name,origin_filepath,in_case_file_name,created_ms) "
        "VALUES (10,'v3',0,'1.png','/src/1.png','1.png',1),(11,'v3',1,'2.png','/src/2.png','2.png',1),"
        "(12,'v3',2,'3.png','/src/3.png','3.png',1)");
  }
  // One "file:path:name:time" entry per shot in file order, or an empty text when there are no
  // shots.
  std::string shots() {
    return text(
        "SELECT COALESCE(group_concat(file_id || ':' || rel_path || ':' || name || ':' || time_secs, ' '),'') "
        "FROM (SELECT * FROM shots ORDER BY file_id)");
  }
};

TEST_F(ImageSets, CreateShotsOfTheImagesInsideTheCase) {
  EXPECT_EQ(value("image_set_create_shots", {{"video_id", "v3"}}), 3);
  EXPECT_EQ(shots(), "10:videos/1.png:1.png:0.0 11:videos/2.png:2.png:1.0 12:videos/3.png:3.png:2.0");
  // The fixture writes its own rows with time 1, so a value above 1 shows that the command used
  // the clock.
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots WHERE created_ms = updated_ms AND created_ms > 1"), 3);
  const std::string before = shots();
  // Images that already have a shot are passed over, which makes a second run harmless.
  EXPECT_EQ(value("image_set_create_shots", {{"video_id", "v3"}}), 0);
  EXPECT_EQ(shots(), before);
  EXPECT_EQ(value("image_set_create_shots", {{"video_id", "none"}}), 0);
}

TEST_F(ImageSets, CreateUsesTheLegacyFolderAndOriginPaths) {
  fs::create_directories(fs::path(case_dir_) / "原始视频");
  // Without an in-case name the origin path decides. File 11 gets one inside the case folder and
  // keeps the part after it; file 12 stays at /src/3.png, outside the case, and gets no shot.
  exec("UPDATE video_files SET in_case_file_name='' WHERE id IN (11,12)");
  exec("UPDATE video_files SET origin_filepath='" + case_dir_ + "/p1/img/2.png' WHERE id=11");
  close_case();
  // The case is opened again with a trailing slash on its folder. The recorded folder is cleared
  // first, and the slash must not leak into the relative path of file 11.
  ctx_.case_db.case_dir->dir.reset();
  Status reopened = open_case(db_handles(ctx_), case_dir_ + "/", std::nullopt, [](const std::string&) {});
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(value("image_set_create_shots", {{"video_id", "v3"}}), 2);
  EXPECT_EQ(shots(), "10:原始视频/1.png:1.png:0.0 11:p1/img/2.png:2.png:1.0");
}

TEST_F(ImageSets, RemoveOneImageThenTheLastOne) {
  value("image_set_create_shots", {{"video_id", "v3"}});
  // The shot of file 12 goes with its file row, which leaves two images in the set.
  exec("DELETE FROM video_files WHERE id=12");
  add_shot(100, 1, "p1/raw/a.png", 0);
  // A shot of an ordinary video answers false and stays, just like an unknown path.
  EXPECT_EQ(value("shot_remove_image_set", {{"rel_path", "p1/raw/a.png"}}), false);
  EXPECT_EQ(value("shot_remove_image_set", {{"rel_path", "nothing"}}), false);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots WHERE id=100"), 1);

  EXPECT_EQ(value("shot_remove_image_set", {{"rel_path", "videos/1.png"}}), true);
  EXPECT_EQ(shots(), "1:p1/raw/a.png:s:0.0 11:videos/2.png:2.png:1.0");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM videos WHERE id='v3'"), 1);
  EXPECT_EQ(value("shot_remove_image_set", {{"rel_path", "videos/2.png"}}), true);
  // Removing the last image takes the video row of the set with it.
  EXPECT_EQ(integer("SELECT COUNT(*) FROM videos WHERE id='v3'"), 0);
}

TEST_F(ImageSets, RepairRebuildsThePathsOfAnImageSet) {
  value("image_set_create_shots", {{"video_id", "v3"}});
  exec("UPDATE shots SET rel_path='C:/old/' || name");
  // The case has moved: the project still names its old folder, and file 11's origin lies below
  // it. The repaired path keeps what starts at Alpha, so /old/cases/a/Alpha/img/2.png becomes
  // Alpha/img/2.png.
  exec("UPDATE projects SET work_dir='/old/cases/a/Alpha/', name='Alpha' WHERE id='p1'");
  exec("UPDATE video_files SET in_case_file_name='' WHERE id IN (11,12)");
  exec("UPDATE video_files SET origin_filepath='/old/cases/a/Alpha/img/2.png' WHERE id=11");
  EXPECT_EQ(value("shot_repair_rel_paths", {{"video_id", "v3"}}), 2);
  // File 12 has neither an in-case name nor an origin below the old folder, so its path stays as
  // it was.
  EXPECT_EQ(shots(), "10:videos/1.png:1.png:0.0 11:Alpha/img/2.png:2.png:1.0 12:C:/old/3.png:3.png:2.0");
  // The count covers rows whose path could be worked out, even when the new path equals the stored
  // one.
  EXPECT_EQ(value("shot_repair_rel_paths", {{"video_id", "v3"}}), 2);

  // Ordinary videos are never rewritten.
  add_shot(100, 1, "p1/raw/a.png", 0);
  exec("UPDATE video_files SET in_case_file_name='a.mp4' WHERE id=1");
  EXPECT_EQ(value("shot_repair_rel_paths", {{"video_id", "v1"}}), 0);
  EXPECT_EQ(value("shot_repair_rel_paths", {{"video_id", "none"}}), 0);
  EXPECT_EQ(text("SELECT rel_path FROM shots WHERE id=100"), "p1/raw/a.png");
}

TEST_F(ImageSets, RepairIsAllOrNothing) {
  value("image_set_create_shots", {{"video_id", "v3"}});
  exec("UPDATE shots SET rel_path='old/' || name");
  // Files 10 and 11 now both lead to videos/1.png, and the second write breaks the UNIQUE rule on
  // the path. The first write must be undone too, which is why the table below still shows the old
  // paths throughout.
  exec("UPDATE video_files SET in_case_file_name='1.png' WHERE id=11");  // two images, one copy
  json reply = call("shot_repair_rel_paths", {{"video_id", "v3"}});
  EXPECT_EQ(reply["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_NE(reply["error"]["detail"].get<std::string>().find("UNIQUE"), std::string::npos);
  EXPECT_EQ(shots(), "10:old/1.png:1.png:0.0 11:old/2.png:2.png:1.0 12:old/3.png:3.png:2.0");
}

TEST_F(ImageSets, NoOpenCase) {
  close_case();
  const std::string no_dir = "案件目录未记录，请先打开案件";
  // The detail is the same for the three commands, but the code follows the kind of work: saving
  // or deleting.
  EXPECT_EQ(call("image_set_create_shots", {{"video_id", "v3"}}), error("DB.SAVE_FAILED", no_dir));
  EXPECT_EQ(call("shot_remove_image_set", {{"rel_path", "a"}}), error("DB.DELETE_FAILED", no_dir));
  EXPECT_EQ(call("shot_repair_rel_paths", {{"video_id", "v3"}}), error("DB.SAVE_FAILED", no_dir));
}

}  // namespace
}  // namespace vellicor
