/*
 * Checks how a project's shots are listed together with facts read from their image files: whether
 * the file exists, its byte size and its pixel size. shots_meta returns the rows in its reply,
 * while shots_meta_stream replies null and sends them as events, closing with a count. The tests
 * put rows in the case database and files in the case folder, then call the commands through the
 * dispatcher. A last test covers the text form of durations.
 */
#include "commands/db/shot_media/shot_meta_commands.h"
#include "commands/db/shot_media/shot_media_fixture.h"

namespace vellicor::testing {
namespace {

using ShotMetaTest = ShotMediaTest;

TEST_F(ShotMetaTest, NoShotsGivesAnEmptyListAndOnlyTheDoneEvent) {
  EXPECT_EQ(value("shots_meta", {{"project_id", "p1"}}), json::array());
  EXPECT_EQ(value("shots_meta_stream", {{"project_id", "p1"}}), nullptr);
  auto events = events_.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "shots-meta-done");
  EXPECT_EQ(events[0].second, 0);
}

TEST_F(ShotMetaTest, StreamSendsBatchesOfFiftyInListOrderThenTheTotal) {
  for (int i = 0; i < 120; ++i) {
    char rel[32];
    // Id 1 gets s119 and id 120 gets s000, so the ids 120 down to 1 expected below prove sorting
    // by rel_path. The zero padding makes text order equal number order.
    std::snprintf(rel, sizeof rel, "p1/shots/raw/s%03d.png", 119 - i);  // ids run against rel_path order
    add_shot(i + 1, 1, rel, "s");
  }
  EXPECT_EQ(value("shots_meta_stream", {{"project_id", "p1"}}), nullptr);
  auto events = events_.events();
  ASSERT_EQ(events.size(), 4u);
  std::vector<std::int64_t> ids;
  // 120 rows make two full batches and a rest of 20, with no empty batch after them.
  const std::size_t sizes[] = {50, 50, 20};
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(events[b].first, "shots-meta-data");
    ASSERT_EQ(events[b].second.size(), sizes[b]);
    for (const json& row : events[b].second) ids.push_back(row["id"]);
  }
  EXPECT_EQ(events[3].first, "shots-meta-done");
  EXPECT_EQ(events[3].second, 120);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(ids[i], 120 - i);
}

// Each image has a size of its own, so the width and height in a row tell which of the possible
// files was read.
TEST_F(ShotMetaTest, RowsLocateTheImageAndReadItsHeader) {
  write_png("p1/shots/raw/raw.png", 40, 30);
  write_png("elsewhere/stored.png", 64, 48);
  write_png("p1/shots/raw/both.png", 10, 10);
  write_png("elsewhere/both.png", 11, 12);
  write_png("p1/shots/raw/colon.png", 20, 21);
  write_png("elsewhere/png-named.jpg", 9, 7);
  write_bytes("elsewhere/notes.png", "not an image at all");
  add_shot(1, 1, "elsewhere/gone.png", "raw.png");         // stored path missing: the raw folder
  add_shot(2, 1, "elsewhere/stored.png", "none.png");      // the stored path
  add_shot(3, 1, "elsewhere/both.png", "both.png");        // both exist: the stored path wins
  add_shot(4, 1, "x:elsewhere/stored.png", "colon.png");   // a ':' sends it to the raw folder
  add_shot(5, 1, "elsewhere/png-named.jpg", "x.jpg");      // the leading bytes decide
  add_shot(6, 1, "elsewhere/notes.png", "y.png");          // no image: sizes null
  add_shot(7, 1, "elsewhere/missing.png", "missing.png");  // nowhere
  json rows = value("shots_meta", {{"project_id", "p1"}});
  ASSERT_EQ(rows.size(), 7u);
  std::map<std::int64_t, json> by_id;
  // Rows come back in rel_path order, so they are looked up by id here.
  for (const json& row : rows) by_id[row["id"]] = row;
  auto dims = [&](std::int64_t id) { return json::array({by_id[id]["width"], by_id[id]["height"]}); };
  EXPECT_EQ(dims(1), json::array({40, 30}));
  EXPECT_EQ(dims(2), json::array({64, 48}));
  EXPECT_EQ(dims(3), json::array({11, 12}));
  EXPECT_EQ(dims(4), json::array({20, 21}));
  EXPECT_EQ(dims(5), json::array({9, 7}));
  EXPECT_EQ(dims(6), json::array({nullptr, nullptr}));
  EXPECT_EQ(by_id[6]["fileExists"], true);
  // The 19 bytes of "not an image at all" are still reported: an unreadable header clears only
  // width and height, while a missing file clears the size too.
  EXPECT_EQ(by_id[6]["size"], 19);
  EXPECT_EQ(by_id[7], json::parse(R"({"id":7,"fileId":1,"name":"missing.png","timeSecs":1.5,"createdMs":7,
                                     "fileExists":false,"width":null,"height":null,"size":null})"));
  EXPECT_EQ(by_id[2]["size"], fs::file_size(in_case("elsewhere/stored.png")));
  // Keys in their fixed order.
  std::vector<std::string> keys;
  // The expected order is not alphabetical, so this check also relies on json keeping insertion
  // order.
  for (auto it = by_id[2].begin(); it != by_id[2].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "fileId", "name", "timeSecs", "createdMs", "fileExists", "width",
                                            "height", "size"}));
}

// A shot found nowhere is still listed, with fileExists false, even when the project has no
// screenshot folder.
TEST_F(ShotMetaTest, EmptyScreenshotFolderLooksUnderTheRootRawFolder) {
  add_shot(1, 5, "x:stored.png", "nothing-here.png");
  json rows = value("shots_meta", {{"project_id", "p2"}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["fileExists"], false);
}

// The same failure carries a different code in each command. A failed stream sends no done event,
// so a listener learns of it only from the reply.
TEST_F(ShotMetaTest, FailuresCarryEachCommandsCode) {
  EXPECT_EQ(call("shots_meta", {{"project_id", "nope"}}), error("DB.SAVE_FAILED", "Query returned no rows"));
  EXPECT_EQ(call("shots_meta_stream", {{"project_id", "nope"}}), error("DB.READ_FAILED", "Query returned no rows"));
  EXPECT_TRUE(events_.events().empty());
  close_case();
  EXPECT_EQ(call("shots_meta", {{"project_id", "p1"}}), error("DB.SAVE_FAILED", "案件目录未记录，请先打开案件"));
  EXPECT_EQ(call("shots_meta_stream", {{"project_id", "p1"}}), error("DB.READ_FAILED", "案件目录未记录，请先打开案件"));
  EXPECT_TRUE(events_.events().empty());
}

TEST(FormatDuration, UnitsAndFractions) {
  using std::chrono::nanoseconds;
  // Trailing zeros of the fraction go but leading ones stay: 12'000'001 ns is 12 ms and 1 of
  // 1'000'000 parts, hence "12.000001ms", while 1'500 ns is "1.5µs".
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0ns"},
      {999, "999ns"},
      {1'000, "1µs"},
      {1'500, "1.5µs"},
      {2'000'000, "2ms"},
      {12'000'001, "12.000001ms"},
      {1'500'000'000, "1.5s"},
      {3'000'000'007, "3.000000007s"},
  };
  for (auto [ns, text] : cases) EXPECT_EQ(format_duration(nanoseconds(ns)), text) << ns;
}

}  // namespace
}  // namespace vellicor::testing
