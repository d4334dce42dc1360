/*
 * Reads and updates shots, their notes and their annotations through the repository functions,
 * against a small set of rows that the fixture inserts for each test. Shots carry values derived
 * from their file and video, such as the place on the video's joined timeline, so the fixture's
 * durations and names decide many expected numbers. Malformed stored JSON is part of the data: it
 * must read as absent or empty and not fail the query. Lookups of a missing row differ, some
 * giving an error and others an empty value.
 */
#include "db/repo/shots/shot_repo.h"

#include "support/case_fixture.h"
#include "db/repo/shots/shot_note_repo.h"

namespace vellicor {
namespace {

class ShotRepoTest : public testing::OpenCaseFixture {
 protected:
  ShotRepoTest() {
    add_project();
    // The missing duration of file 2 counts as 0 in the timeline, so file 3 starts at 10 + 0 = 10
    // seconds.
    exec(
        "INSERT INTO video_files (id,video_id,seq_index,file_name,duration,created_ms) VALUES "
        "(1,'v1',0,'a.mp4',10,1),(2,'v1',1,'b.mp4',NULL,1),(3,'v1',2,'c.mp4',5,1)");
    exec(
        "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
        "('p2','case-1','Q','q','q/shots','',1,1)");
    exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v2','p2',1,'',1)");
    exec("INSERT INTO video_files (id,video_id,seq_index,file_name,created_ms) VALUES (4,'v2',0,'d.mp4',1)");
    // Ids, paths and times run in different orders, so a list sorted by the wrong one shows up: by
    // path the shots of p1 are 3, 2, 1.
    exec(
        "INSERT INTO shots (id,file_id,rel_path,time_secs,name,layout,created_ms,updated_ms) VALUES "
        "(1,3,'p1/z.png',2,'z','not json',1,1),(2,1,'p1/y.png',2,'y','{\"b\":1,\"a\":2}',1,1),"
        "(3,1,'p1/x.png',1,'x',NULL,1,1),(4,4,'q/w.png',0,'w',NULL,1,1)");
  }
};

TEST_F(ShotRepoTest, ProjectShotsComeByPathWithTheirTimelinePlace) {
  auto shots = list_project_shots(conn(), "p1");
  ASSERT_TRUE(shots.ok()) << shots.error();
  ASSERT_EQ(shots->size(), 3u);
  EXPECT_EQ((*shots)[0].rel_path, "p1/x.png");
  EXPECT_EQ((*shots)[2].rel_path, "p1/z.png");
  // Shot 1 lies 2 seconds into file 3, which starts at 10, hence 12. Shot 2 is in the first file,
  // so its time stays 2.
  EXPECT_EQ((*shots)[2].logical_time, 12.0);
  EXPECT_EQ((*shots)[1].logical_time, 2.0);
  EXPECT_EQ((*shots)[2].video_id, "v1");
  EXPECT_EQ((*shots)[2].video_name, "V");
  // The stored text "not json" reads as no layout, and the list still succeeds.
  EXPECT_EQ((*shots)[2].layout, std::nullopt);
  // Stored with b before a; the keys come out sorted.
  EXPECT_EQ(write_record((*shots)[1]).dump().find(R"("layout":{"a":2,"b":1})") != std::string::npos, true);
  EXPECT_TRUE(list_project_shots(conn(), "nope")->empty());
}

TEST_F(ShotRepoTest, VideoShotsComeFileByFileAndByTime) {
  auto shots = list_video_shots(conn(), "v1");
  ASSERT_TRUE(shots.ok()) << shots.error();
  std::vector<std::int64_t> ids;
  for (const Shot& s : *shots) ids.push_back(s.id);
  // File order comes before time: file 1 gives shot 3 at 1 second and shot 2 at 2 seconds, then
  // file 3 gives shot 1, also at 2 seconds.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 2, 1}));
  // Video v2 has an empty name, so the file name stands in for it.
  EXPECT_EQ(list_video_shots(conn(), "v2")->at(0).video_name, "d.mp4");
}

TEST_F(ShotRepoTest, ByPathAndThumb) {
  auto shot = get_shot_by_rel_path(conn(), "p1/z.png");
  ASSERT_TRUE(shot.ok()) << shot.error();
  EXPECT_EQ(shot->logical_time, 12.0);
  EXPECT_EQ(get_shot_by_rel_path(conn(), "nope.png").error(), "截图点位 nope.png 不存在: Query returned no rows");

  auto thumbed = set_shot_thumb(conn(), "p1/z.png", std::string("p1/.thumbs/z.jpg"));
  ASSERT_TRUE(thumbed.ok());
  EXPECT_EQ(thumbed->thumb_rel_path, "p1/.thumbs/z.jpg");
  // The fixture stored 1, so a larger value proves that setting the thumbnail also stamps the row.
  EXPECT_GT(thumbed->updated_ms, 1);
  // An absent value clears the thumbnail instead of leaving the old one.
  EXPECT_EQ(set_shot_thumb(conn(), "p1/z.png", std::nullopt)->thumb_rel_path, std::nullopt);
  EXPECT_FALSE(set_shot_thumb(conn(), "nope.png", std::nullopt).ok());
}

TEST_F(ShotRepoTest, Existence) {
  EXPECT_TRUE(ensure_shot_exists(conn(), 1).ok());
  EXPECT_EQ(ensure_shot_exists(conn(), 7).error(), "SHOT.NOT_FOUND|截图不存在：7");
}

TEST_F(ShotRepoTest, CaptionsAndNotes) {
  EXPECT_EQ(get_shot_caption(conn(), 1).value(), std::nullopt);
  exec(
      "INSERT INTO shot_notes (id,shot_id,kind,body,purpose,created_ms,updated_ms) VALUES "
      "(1,1,'note','n','cross',1,1),(2,2,'caption','c','evidence',1,1)");
  // Shot 1 now has a note, but of kind "note", so it still has no caption. That is an empty value,
  // not an error, whereas get_shot_note fails on an unknown id.
  EXPECT_EQ(get_shot_caption(conn(), 1).value(), std::nullopt);
  EXPECT_EQ(get_shot_caption(conn(), 2).value()->body, "c");
  EXPECT_EQ(get_shot_note(conn(), 2)->kind, "caption");
  EXPECT_EQ(get_shot_note(conn(), 9).error(), "NOTE.NOT_FOUND|备注不存在");
}

TEST(NotePurpose, Rules) {
  EXPECT_EQ(validate_note_purpose(std::nullopt).value(), "internal");
  EXPECT_EQ(validate_note_purpose(std::string("cross")).value(), "cross");
  // The match is exact, with no trimming or case folding. An empty text is refused too, although
  // an absent purpose becomes "internal".
  for (const char* bad : {"Cross", " cross", ""})
    EXPECT_EQ(validate_note_purpose(std::string(bad)).error(),
              std::string("NOTE.BAD_PURPOSE|未知的备注去处：") + bad + "（只允许 evidence/cross/demo/internal）");
}

TEST_F(ShotRepoTest, AnnotationDocuments) {
  // Two readers see the same stored text and differ on a bare array: the document reader gives no
  // items, the list reader gives the pen. A version that is missing or not an integer, such as
  // 1.5, becomes 1, and items of another type, such as "x", pass through unchanged.
  struct {
    const char* stored;
    std::int64_t v;
    const char* items;         // get_shot_annotation
    const char* listed_items;  // annotation_items_from_row
  } cases[] = {
      {R"({"v":2,"items":[{"t":"rect"},{"t":"arrow"}]})", 2, R"([{"t":"rect"},{"t":"arrow"}])",
       R"([{"t":"rect"},{"t":"arrow"}])"},
      {R"({"items":[]})", 1, "[]", "[]"},
      {R"({"v":1.5,"items":[]})", 1, "[]", "[]"},
      {R"([{"t":"pen"}])", 1, "[]", R"([{"t":"pen"}])"},
      {"not json", 1, "[]", "[]"},
      {R"({"v":3,"items":"x"})", 3, R"("x")", R"("x")"},
  };
  for (const auto& c : cases) {
    // Each case replaces the row of shot 1, so the table holds one row and at(0) below is the
    // current case.
    ASSERT_TRUE(conn()
                    .execute("INSERT OR REPLACE INTO shot_annotations (shot_id,items,created_ms,updated_ms) "
                             "VALUES (1,?1,1,8)",
                             {std::string(c.stored)})
                    .ok());
    auto a = get_shot_annotation(conn(), 1);
    ASSERT_TRUE(a.ok()) << a.error();
    EXPECT_EQ(a->v, c.v) << c.stored;
    EXPECT_EQ(a->items.dump(), c.items) << c.stored;
    EXPECT_EQ(a->updated_ms, 8);
    auto listed = conn().query<std::pair<std::int64_t, json>>("SELECT shot_id, items FROM shot_annotations", {},
                                                              annotation_items_from_row);
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(listed->at(0).second.dump(), c.listed_items) << c.stored;
  }
  // Shot 2 has no annotation row; the result is an empty document with updatedMs 0, not an error.
  auto none = get_shot_annotation(conn(), 2);
  EXPECT_EQ(write_record(none.value()).dump(), R"({"shotId":2,"v":1,"items":[],"updatedMs":0})");
}

}  // namespace
}  // namespace vellicor
