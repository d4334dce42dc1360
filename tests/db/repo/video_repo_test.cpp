/*
 * Checks reading a video with its files, patching the columns of one file and renaming the paths
 * of shots when the base name changes. The fixture gives v1 two files whose ids run against their
 * seq_index, so a mix-up of the two shows. The tests call a repository function and compare the
 * returned record or the stored columns. A patch returns the row as it stands afterwards, or an
 * empty optional when there is no such file.
 */
#include "db/repo/video_repo.h"

#include "support/case_fixture.h"

namespace vellicor {
namespace {

class VideoRepoTest : public testing::OpenCaseFixture {
 protected:
  VideoRepoTest() {
    add_project();
    exec(
        "INSERT INTO video_files (id,video_id,seq_index,file_name,duration,transcoded_path,transcoded_ms,"
        "created_ms) VALUES (1,'v1',1,'b.mp4',5,'t.mp4',9,1),(2,'v1',0,'a.mp4',10,'',NULL,1)");
  }
};

TEST_F(VideoRepoTest, GetVideoOrdersItsFiles) {
  auto video = get_video(conn(), "v1");
  ASSERT_TRUE(video.ok()) << video.error();
  // The result has two layers: ok says that the query ran, the optional inside says whether the
  // video exists.
  ASSERT_TRUE(video.value());
  ASSERT_EQ(video.value()->files.size(), 2u);
  EXPECT_EQ(video.value()->files[0].file_name, "a.mp4");
  EXPECT_EQ(video.value()->kind, "video");
  EXPECT_FALSE(get_video(conn(), "nope").value());
  exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v2','p1',2,'',1)");
  // A video without files is found with an empty list, unlike an unknown id.
  EXPECT_TRUE(get_video(conn(), "v2").value()->files.empty());
  EXPECT_EQ(count_video_files(conn(), "v1").value(), 2);
  EXPECT_EQ(count_video_files(conn(), "nope").value(), 0);
}

TEST_F(VideoRepoTest, PatchWritesOnlyThePresentFields) {
  VideoFilePatch clear;
  // An optional inside an optional: a filled outer one with an empty inner one writes NULL, while
  // an untouched field is left out of the update.
  clear.transcoded_ms = std::optional<std::int64_t>();  // set NULL
  auto cleared = patch_video_file(conn(), "v1", 1, clear);
  ASSERT_TRUE(cleared.ok()) << cleared.error();
  EXPECT_EQ(cleared.value()->transcoded_ms, std::nullopt);
  EXPECT_EQ(cleared.value()->transcoded_path, "t.mp4");
  EXPECT_EQ(cleared.value()->duration, 5.0);

  VideoFilePatch two;
  two.hash = "abc";
  two.width = std::optional<std::int64_t>(640);
  auto patched = patch_video_file(conn(), "v1", 1, two);
  ASSERT_TRUE(patched.ok());
  EXPECT_EQ(patched.value()->hash, "abc");
  EXPECT_EQ(patched.value()->width, 640);

  auto unchanged = patch_video_file(conn(), "v1", 0, VideoFilePatch{});
  ASSERT_TRUE(unchanged.ok());
  EXPECT_EQ(unchanged.value()->file_name, "a.mp4");

  EXPECT_FALSE(patch_video_file(conn(), "v1", 7, two).value());
  // An empty patch writes nothing, yet it still reports that the file is missing.
  EXPECT_FALSE(patch_video_file(conn(), "v1", 7, VideoFilePatch{}).value());
}

TEST_F(VideoRepoTest, PatchReadsFromJsonWithNullAsAbsent) {
  // JSON null leaves the field absent and so cannot clear a column: the stored 9 survives.
  // fileName has no effect on the row either.
  auto patch = read_record<VideoFilePatch>(json::parse(R"({"transcodedMs":null,"hash":"h","fileName":"x"})"));
  ASSERT_TRUE(patch.ok()) << patch.error();
  EXPECT_FALSE(patch->transcoded_ms.has_value());
  auto stored = patch_video_file(conn(), "v1", 1, patch.value());
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored.value()->transcoded_ms, 9);
  EXPECT_EQ(stored.value()->file_name, "b.mp4");
}

TEST_F(VideoRepoTest, RenamedShotsChangeTheirBaseOnly) {
  exec(
      "INSERT INTO shots (id,file_id,rel_path,thumb_rel_path,voice_rel_path,time_secs,name,created_ms,updated_ms) "
      "VALUES (1,2,'p1/shots/raw/a@1.5.png','p1/shots/.thumbs/a@1.5.jpg','p1/voice/other.m4a',1.5,"
      "'a@1.5 a@2',1,1),(2,2,'a@3.png',NULL,'a@3.m4a',3,'a@3',1,1)");
  std::vector<Shot> shots(2);
  shots[0].id = 1;
  shots[0].rel_path = "p1/shots/raw/a@1.5.png";
  shots[0].thumb_rel_path = "p1/shots/.thumbs/a@1.5.jpg";
  shots[0].voice_rel_path = "p1/voice/other.m4a";
  shots[0].name = "a@1.5 a@2";
  shots[1].id = 2;
  shots[1].rel_path = "a@3.png";
  shots[1].voice_rel_path = "a@3.m4a";
  shots[1].name = "a@3";
  ASSERT_TRUE(update_renamed_shots(conn(), shots, "a", "bc").ok());
  EXPECT_EQ(text("SELECT rel_path FROM shots WHERE id=1"), "p1/shots/raw/bc@1.5.png");
  EXPECT_EQ(text("SELECT thumb_rel_path FROM shots WHERE id=1"), "p1/shots/.thumbs/bc@1.5.jpg");
  EXPECT_EQ(text("SELECT voice_rel_path FROM shots WHERE id=1"), "p1/voice/other.m4a");
  EXPECT_EQ(text("SELECT name FROM shots WHERE id=1"), "bc@1.5 bc@2");
  EXPECT_EQ(text("SELECT rel_path FROM shots WHERE id=2"), "bc@3.png");
  // Voice paths keep the old base, even where they start with it.
  EXPECT_EQ(text("SELECT voice_rel_path FROM shots WHERE id=2"), "a@3.m4a");
  // The missing thumbnail of shot 2 stays NULL and does not turn into empty text.
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots WHERE thumb_rel_path IS NULL"), 1);
}

TEST_F(VideoRepoTest, OneFailingShotLeavesEveryShotUnchanged) {
  exec(
      "INSERT INTO shots (id,file_id,rel_path,time_secs,name,created_ms,updated_ms) VALUES "
      "(1,2,'a@1.png',1,'a@1',1,1),(2,2,'a@2.png',2,'a@2',1,1),(3,2,'b@2.png',2,'b@2',1,1)");
  std::vector<Shot> shots(2);
  shots[0].id = 1;
  shots[0].rel_path = "a@1.png";
  shots[1].id = 2;
  shots[1].rel_path = "a@2.png";
  // The second rename would collide with the unique path of shot 3.
  ASSERT_FALSE(update_renamed_shots(conn(), shots, "a", "b").ok());
  EXPECT_EQ(text("SELECT rel_path FROM shots WHERE id=1"), "a@1.png");
}

}  // namespace
}  // namespace vellicor
