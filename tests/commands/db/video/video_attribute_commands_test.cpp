/*
 * Sends the commands that change a video's place, name, position and done flag, and checks both
 * the replies and the videos table. The fixture opens a case and inserts three videos by plain
 * SQL, so they start at known places and have no files. Reorders go through the dispatcher, while
 * the places are read straight from the database. The closed-case test uses the base fixture,
 * because VideoOrder opens a case in its set-up.
 */
#include "commands/db/video/video_fixture.h"

namespace vellicor::testing {
namespace {

class VideoOrder : public VideoCommands {
 protected:
  void SetUp() override {
    open_case();
    seed();
  }
  // A 0, B 1, C 2.
  void seed() {
    exec("DELETE FROM videos");
    exec(
        "INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('A','p1',0,'a',1),('B','p1',1,'b',1),"
        "('C','p1',2,'c',1)");
  }
  json reorder(json ids) { return call("video_reorder", {{"project_id", "p1"}, {"video_ids", std::move(ids)}}); }
  std::vector<std::int64_t> places() {
    return {integer("SELECT sort_seq FROM videos WHERE id='A'"), integer("SELECT sort_seq FROM videos WHERE id='B'"),
            integer("SELECT sort_seq FROM videos WHERE id='C'")};
  }
};

TEST_F(VideoOrder, ListedVideosTakeTheirIndexAndOthersFollowInTheirOrder) {
  struct Case {
    json ids;
    std::vector<std::int64_t> places;  // A, B, C
  };
  // There is no reseeding between these cases, so each starts from the places the one before it
  // left and their order matters.
  const Case cases[] = {
      {{"C", "A", "B"}, {1, 2, 0}},  // from 0, 1, 2
      {{"A", "B", "C"}, {0, 1, 2}},  // from 1, 2, 0
      {{"B", "A"}, {1, 0, 2}},       // C (2) left out
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reorder(c.ids), (json{{"ok", true}, {"value", nullptr}}));
    EXPECT_EQ(places(), c.places) << c.ids.dump();
  }
}

TEST_F(VideoOrder, UnknownAndRepeatedIdsAndAnEmptyList) {
  struct Case {
    json ids;
    std::vector<std::int64_t> places;  // A, B, C
  };
  // An unknown id still uses up its index, a repeated id keeps its last one, and left-out videos
  // continue from the length of the list. For A, B, A this puts A at 2, B at 1 and C at 3.
  const Case cases[] = {
      {{"nope", "A", "B"}, {1, 2, 3}},
      {{"A", "B", "A"}, {2, 1, 3}},
      {{"C"}, {1, 2, 0}},
      {json::array(), {0, 1, 2}},
  };
  for (const Case& c : cases) {
    seed();
    EXPECT_EQ(reorder(c.ids), (json{{"ok", true}, {"value", nullptr}}));
    EXPECT_EQ(places(), c.places) << c.ids.dump();
  }
  EXPECT_EQ(call("video_reorder", {{"project_id", "empty"}, {"video_ids", json::array()}})["ok"], true);
}

TEST_F(VideoOrder, APartialReorderNeverLocksTheProjectAndAnOldStateHeals) {
  // C takes 0 and B takes 1, so the left-out A moves from 0 to 2.
  ASSERT_EQ(reorder({"C", "B"})["ok"], true);
  EXPECT_EQ(places(), (std::vector<std::int64_t>{2, 1, 0}));
  ASSERT_EQ(reorder({"A", "B", "C"})["ok"], true);
  EXPECT_EQ(places(), (std::vector<std::int64_t>{0, 1, 2}));

  // Places that a partial reorder used to leave by negating the left-out
  // video: A -1, B 1, C 0. Any later reorder heals them.
  struct Case {
    json ids;
    std::vector<std::int64_t> places;  // A, B, C
  };
  const Case cases[] = {
      {{"B"}, {1, 0, 2}},  // A (-1) and C (0) follow in their order
      {{"A", "B", "C"}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    exec("UPDATE videos SET sort_seq=-1 WHERE id='A'");
    // B is parked at -2 because two videos of a project cannot share a place. The second round
    // starts with A 1, B 0, C 2, so moving C to 0 would collide with B if B were still there.
    exec("UPDATE videos SET sort_seq=-2 WHERE id='B'");
    exec("UPDATE videos SET sort_seq=0 WHERE id='C'");
    exec("UPDATE videos SET sort_seq=1 WHERE id='B'");
    EXPECT_EQ(reorder(c.ids), (json{{"ok", true}, {"value", nullptr}})) << c.ids.dump();
    EXPECT_EQ(places(), c.places) << c.ids.dump();
  }
}

TEST_F(VideoOrder, NamePositionAndDone) {
  EXPECT_EQ(call("video_set_name", {{"video_id", "A"}, {"name", "  新名 "}}), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(text("SELECT name FROM videos WHERE id='A'"), "  新名 ");
  // An unknown id is no error for video_set_name, which answers null either way. video_rename
  // answers the whole record and so fails when there is none.
  EXPECT_EQ(call("video_set_name", {{"video_id", "nope"}, {"name", "x"}}), (json{{"ok", true}, {"value", nullptr}}));

  json renamed = value("video_rename", {{"video_id", "B"}, {"name", "乙"}});
  EXPECT_EQ(renamed["id"], "B");
  EXPECT_EQ(renamed["name"], "乙");
  EXPECT_EQ(renamed["files"], json::array());
  EXPECT_EQ(value("video_set_position", {{"video_id", "A"}, {"position", 12.5}})["position"], 12.5);
  EXPECT_EQ(value("video_set_done", {{"video_id", "A"}, {"done", true}})["done"], true);
  EXPECT_EQ(value("video_set_done", {{"video_id", "A"}, {"done", false}})["done"], false);
  EXPECT_EQ(integer("SELECT done FROM videos WHERE id='A'"), 0);

  EXPECT_EQ(call("video_rename", {{"video_id", "nope"}, {"name", "x"}}), error("DB.SAVE_FAILED", "视频不存在: nope"));
  EXPECT_EQ(call("video_set_position", {{"video_id", "nope"}, {"position", 1}}),
            error("DB.SAVE_FAILED", "视频不存在: nope"));
  EXPECT_EQ(call("video_set_done", {{"video_id", "nope"}, {"done", true}}),
            error("DB.SAVE_FAILED", "视频不存在: nope"));
}

TEST_F(VideoCommands, AttributeCommandsNeedAnOpenCase) {
  EXPECT_EQ(call("video_set_name", {{"video_id", "A"}, {"name", "x"}}),
            error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件"));
  EXPECT_EQ(call("video_reorder", {{"project_id", "p1"}, {"video_ids", json::array()}}),
            error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件"));
}

}  // namespace
}  // namespace vellicor::testing
