/*
 * Follows a video through saving, saving again and removal, and checks that the rows and the files
 * on disk stay in step. Saving inserts a new video or updates a stored one; files missing from a
 * non-empty list are dropped with their shots. Shot files are deleted only after the rows are
 * committed, so a failed save must leave both untouched. The tests create the disk files
 * themselves, then look at which ones are gone. A reader for text rows is tested here as well.
 */
#include "commands/db/video/video_fixture.h"
#include "db/repo/text_rows.h"

namespace vellicor::testing {
namespace {

TEST_F(VideoCommands, AddingANewVideoTakesTheNextPlaceAndStoresItsFilesAtTheirPositions) {
  open_case();
  // All three files claim index 0, so each takes its position in the list. The given place 9 is
  // ignored for a new video, the empty kind becomes video, and the zero times are filled in.
  json first = add_video("a", json::array({file_json(0, "a0.mp4"), file_json(0, "a1.mp4"), file_json(0, "a2.mp4")}),
                         {{"sortSeq", 9}, {"kind", ""}});
  EXPECT_EQ(first["sortSeq"], 0);
  EXPECT_EQ(first["kind"], "video");
  EXPECT_GT(first["addedMs"].get<std::int64_t>(), 0);
  ASSERT_EQ(first["files"].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first["files"][i]["seqIndex"], i);
    EXPECT_EQ(first["files"][i]["videoId"], "a");
    EXPECT_GT(first["files"][i]["createdMs"].get<std::int64_t>(), 0);
  }

  // Leaves a gap after place 0, so the next place must be the highest plus one, 5, and not the
  // number of videos, 2.
  exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('x','p1',4,'X',1)");
  // A sequence index other than 0 is kept, while 0 is replaced by the list position. The files get
  // 5 and 1 and come back sorted as 1, 5. Times that are not zero are kept too.
  json second = add_video("b", json::array({file_json(5, "b5.mp4", {{"createdMs", 42}}), file_json(0, "b1.mp4")}),
                          {{"addedMs", 7}});
  EXPECT_EQ(second["sortSeq"], 5);
  EXPECT_EQ(second["addedMs"], 7);
  ASSERT_EQ(second["files"].size(), 2u);
  EXPECT_EQ(second["files"][0]["seqIndex"], 1);
  EXPECT_EQ(second["files"][1]["seqIndex"], 5);
  EXPECT_EQ(second["files"][1]["createdMs"], 42);
}

TEST_F(VideoCommands, SavingAgainDropsUnlistedFilesWithTheirShotsAndShotFilesAfterTheCommit) {
  open_case();
  add_video("v", json::array({file_json(0, "one.mp4"), file_json(1, "two.mp4")}));
  const std::int64_t kept = file_id("v", 0);
  const std::int64_t dropped = file_id("v", 1);
  const std::int64_t kept_created = integer("SELECT created_ms FROM video_files WHERE id=" + std::to_string(kept));
  add_shot(kept, "p1/raw/one@1.00.png");
  // The voice file is named in the row but not created below, so dropping the shot must cope with
  // a file that is already gone.
  add_shot(dropped, "p1/raw/two@1.00.png", "p1/raw/.thumbs/two@1.00.png", "p1/voice/two@1.00.m4a");
  const fs::path c(case_dir_);
  for (const char* f : {"p1/raw/one@1.00.png", "p1/raw/two@1.00.png", "p1/raw/.thumbs/two@1.00.png"}) touch(c / f);

  // The file at index 0 is matched by its index: it keeps its row id and creation time and takes
  // the new name. The file at index 1 is not listed and is dropped. The video takes the new name
  // but keeps its kind.
  json stored = add_video("v", json::array({file_json(0, "one-renamed.mp4", {{"createdMs", 5}})}),
                          {{"kind", "images"}, {"name", "新名"}});
  ASSERT_EQ(stored["files"].size(), 1u);
  EXPECT_EQ(stored["files"][0]["id"], kept);
  EXPECT_EQ(stored["files"][0]["fileName"], "one-renamed.mp4");
  EXPECT_EQ(stored["files"][0]["createdMs"], kept_created);
  EXPECT_EQ(stored["kind"], "video");
  EXPECT_EQ(stored["name"], "新名");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots"), 1);
  EXPECT_TRUE(fs::exists(c / "p1/raw/one@1.00.png"));
  EXPECT_FALSE(fs::exists(c / "p1/raw/two@1.00.png"));
  EXPECT_FALSE(fs::exists(c / "p1/raw/.thumbs/two@1.00.png"));

  // An empty list means that the files are left alone, not that all of them are dropped.
  json unchanged = add_video("v", json::array(), {{"name", "只改名"}});
  EXPECT_EQ(unchanged["files"].size(), 1u);
  EXPECT_EQ(unchanged["name"], "只改名");
}

TEST_F(VideoCommands, AFailedSaveKeepsRowsAndShotFiles) {
  open_case();
  add_video("a", json::array({file_json(0, "a.mp4")}));
  add_video("b", json::array({file_json(0, "b0.mp4"), file_json(1, "b1.mp4")}));
  add_shot(file_id("b", 1), "p1/raw/b1@1.00.png");
  const fs::path shot = fs::path(case_dir_) / "p1/raw/b1@1.00.png";
  touch(shot);

  // Saving a stored video does write the given place. Here 0 already belongs to a, so the save
  // fails on the unique place. The list also leaves out b1.mp4, whose row, shot and shot file must
  // survive.
  json reply = call("video_add", {{"project_id", "p1"},
                                  {"video", video_json("b", json::array({file_json(0, "b0.mp4")}), {{"sortSeq", 0}})}});
  EXPECT_EQ(reply["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_EQ(reply["error"]["detail"], "UNIQUE constraint failed: videos.project_id, videos.sort_seq");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_files WHERE video_id='b'"), 2);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots"), 1);
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(VideoCommands, ADroppedShotFileOutsideTheCaseFolderStays) {
  open_case();
  add_video("v", json::array({file_json(0, "a.mp4"), file_json(1, "b.mp4")}));
  const fs::path outside = root_ / "elsewhere" / "b@1.00.png";
  touch(outside);
  add_shot(file_id("v", 1), outside.string());
  // The first shot has an absolute path and this one climbs out of the case folder with a relative
  // one. Both rows go, but neither file may be deleted.
  add_shot(file_id("v", 1), "../elsewhere/b@2.00.png");
  touch(root_ / "elsewhere" / "b@2.00.png");

  add_video("v", json::array({file_json(0, "a.mp4")}));
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots"), 0);
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(root_ / "elsewhere" / "b@2.00.png"));
}

TEST_F(VideoCommands, AddRefusesAnUnreadableVideoAndNeedsAnOpenCase) {
  EXPECT_EQ(call("video_add", {{"project_id", "p1"}, {"video", video_json("v", json::array())}}),
            error("DB.SAVE_FAILED", "案件目录未记录，请先打开案件"));
  json bad = video_json("v", json::array());
  // The case is still closed, yet the reply is about the missing name, because arguments are
  // checked first.
  bad.erase("name");
  EXPECT_EQ(call("video_add", {{"project_id", "p1"}, {"video", bad}})["error"],
            "invalid args `video` for command `video_add`: missing field `name`");
}

TEST_F(VideoCommands, RemovingAVideoDropsItsRowsShotFilesAndInCaseCopiesOnly) {
  open_case(true);
  add_video("a", json::array({file_json(0, "a.mp4")}));
  // Four files for four outcomes: a copy on disk that is deleted, a copy that is already gone, a
  // copy in a subfolder that stays, and a file with an origin but no copy, whose origin stays.
  add_video("v", json::array({file_json(0, "v0.mp4", {{"inCaseFileName", "v0.mp4"}}),
                              file_json(1, "v1.mp4", {{"inCaseFileName", "gone.mp4"}}),
                              file_json(2, "v2.mp4", {{"inCaseFileName", "sub/v2.mp4"}}),
                              file_json(3, "v3.mp4", {{"originFilepath", (root_ / "src.mp4").string()}})}));
  add_video("c", json::array({file_json(0, "c.mp4")}));
  const fs::path c(case_dir_);
  touch(c / "videos/v0.mp4");
  touch(c / "videos/sub/v2.mp4");
  touch(root_ / "src.mp4");
  add_shot(file_id("v", 0), "p1/raw/v0@1.00.png", "p1/raw/.thumbs/v0@1.00.png");
  touch(c / "p1/raw/v0@1.00.png");
  touch(c / "p1/raw/.thumbs/v0@1.00.png");
  exec("INSERT INTO shot_tags (name,created_ms,updated_ms) VALUES ('t',1,1)");
  // Tag 1 is the row inserted just above, the first in an empty table.
  exec("INSERT INTO video_categories (video_id,tag_id) VALUES ('v',1)");
  exec("INSERT INTO video_file_trust (file_id,name,value,created_ms,updated_ms) VALUES (" +
       std::to_string(file_id("v", 0)) + ",'sig','x',1,1)");

  EXPECT_EQ(call("video_remove", {{"video_id", "v"}}), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(integer("SELECT COUNT(*) FROM videos WHERE id='v'"), 0);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_files WHERE video_id='v'"), 0);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots"), 0);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_categories"), 0);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_file_trust"), 0);
  EXPECT_FALSE(fs::exists(c / "videos/v0.mp4"));
  EXPECT_FALSE(fs::exists(c / "p1/raw/v0@1.00.png"));
  EXPECT_FALSE(fs::exists(c / "p1/raw/.thumbs/v0@1.00.png"));
  EXPECT_TRUE(fs::exists(c / "videos/sub/v2.mp4"));
  EXPECT_TRUE(fs::exists(root_ / "src.mp4"));
  EXPECT_EQ(integer("SELECT sort_seq FROM videos WHERE id='a'"), 0);
  // Removal does not close the gap: c keeps place 2 although v, at 1, is gone.
  EXPECT_EQ(integer("SELECT sort_seq FROM videos WHERE id='c'"), 2);

  // Removing an unknown video succeeds and answers null.
  EXPECT_EQ(call("video_remove", {{"video_id", "nope"}}), (json{{"ok", true}, {"value", nullptr}}));
}

TEST_F(VideoCommands, TextRowsAreReadWhollyOrNotAtAll) {
  open_case();
  auto none = collect_text_rows(conn(), "SELECT name FROM videos WHERE id=?1", {"x"});
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none.value().empty());
  auto some = collect_text_rows(conn(), "SELECT column1 FROM (VALUES ('a'),('b'))", {});
  ASSERT_TRUE(some.ok());
  EXPECT_EQ(some.value(), (std::vector<std::string>{"a", "b"}));
  // The first row is readable, but the NULL in the second fails the whole read, so no partial list
  // is returned. SQLite names the columns of VALUES column1 and so on, which is where the name in
  // the error comes from.
  auto with_null = collect_text_rows(conn(), "SELECT column1 FROM (VALUES ('a'),(NULL))", {});
  ASSERT_FALSE(with_null.ok());
  EXPECT_EQ(with_null.error(), "Invalid column type Null at index: 0, name: column1");
}

TEST_F(VideoCommands, RemoveNeedsAnOpenCase) {
  // Removal reports its own code, DB.DELETE_FAILED, where adding a video to a closed case reports
  // DB.SAVE_FAILED with the same text.
  EXPECT_EQ(call("video_remove", {{"video_id", "v"}}), error("DB.DELETE_FAILED", "案件目录未记录，请先打开案件"));
}

}  // namespace
}  // namespace vellicor::testing
