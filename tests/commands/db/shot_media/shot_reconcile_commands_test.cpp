#include "commands/db/shot_media/shot_reconcile_walk.h"
#include "commands/db/shot_media/shot_media_fixture.h"

namespace vellicor::testing {
namespace {

using ReconcileTest = ShotMediaTest;

// Keyed by path, so the order of the reply does not matter and the paths come out sorted by byte
// value, with "A" ahead of "a".
std::map<std::string, json> by_rel_path(const json& shots) {
  std::map<std::string, json> out;
  for (const json& s : shots) out[s["relPath"]] = s;
  return out;
}

TEST_F(ReconcileTest, StampedImagesBecomeShotsOfTheirVideoFiles) {
  write_bytes("p1/shots/raw/a@12.50.png", "x");
  write_bytes("p1/shots/raw/A@3.PNG", "x");            // extension and stem without ASCII case
  write_bytes("p1/shots/raw/a_b@1.jpg", "x");          // "_" is literal: a_b.mp4, not a.mp4's neighbours
  write_bytes("p1/shots/raw/50%@2.webp", "x");         // "%" is literal
  write_bytes("p1/shots/raw/clip1@-4e1.gif", "x");     // sign and exponent
  write_bytes("p1/shots/other/sub/clip1@7.bmp", "x");  // any sub-folder
  write_bytes("p1/shots/raw/axb@1.png", "x");          // no such video file
  write_bytes("p1/shots/raw/a@1@2.png", "x");          // split at the first '@': "1@2" does not parse
  write_bytes("p1/shots/raw/a@5", "x");                // no extension
  write_bytes("p1/shots/raw/a.png", "x");              // no '@'
  write_bytes("p1/shots/raw/a@inf.png", "x");          // not a finite time
  write_bytes("p1/shots/raw/a@1.txt", "x");            // not an image
  write_bytes("p1/shots/.thumbs/a@12.50.png", "x");    // thumbnails are not shots
  write_bytes("p1/shots/.hidden/a@9.png", "x");
  // The link leads from other/loop back to p1/shots. The exact path list below would show repeats
  // under longer paths if the walk followed it.
  fs::create_directory_symlink("..", in_case("p1/shots/other/loop"));  // a cycle ends

  json shots = value("shots_reconcile", {{"project_id", "p1"}});
  auto found = by_rel_path(shots);
  std::vector<std::string> paths;
  for (auto& [rel, shot] : found) paths.push_back(rel);
  EXPECT_EQ(paths, (std::vector<std::string>{"p1/shots/other/sub/clip1@7.bmp", "p1/shots/raw/50%@2.webp",
                                             "p1/shots/raw/A@3.PNG", "p1/shots/raw/a@12.50.png",
                                             "p1/shots/raw/a_b@1.jpg", "p1/shots/raw/clip1@-4e1.gif"}));
  // This reference stays valid during the later lookups, since std::map does not move its
  // elements.
  const json& a = found["p1/shots/raw/a@12.50.png"];
  EXPECT_EQ(a["name"], "a@12.50.png");
  EXPECT_EQ(a["timeSecs"], 12.5);
  EXPECT_EQ(a["fileId"], 1);
  EXPECT_EQ(found["p1/shots/raw/A@3.PNG"]["fileId"], 1);
  EXPECT_EQ(found["p1/shots/raw/a_b@1.jpg"]["fileId"], 2);
  EXPECT_EQ(found["p1/shots/raw/50%@2.webp"]["fileId"], 3);
  // "-4e1" is -4 times 10, so a negative time is stored as it stands.
  EXPECT_EQ(found["p1/shots/raw/clip1@-4e1.gif"]["timeSecs"], -40.0);
  EXPECT_EQ(found["p1/shots/other/sub/clip1@7.bmp"]["fileId"], 4);
  // One stamp for the whole run.
  EXPECT_EQ(found["p1/shots/raw/a_b@1.jpg"]["createdMs"], a["createdMs"]);
  EXPECT_EQ(a["createdMs"], a["updatedMs"]);
}

// The row starts with file 2 and 1.5 seconds and ends with file 1 and 12.5, both read from the
// file name. Even updatedMs stays at 7.
TEST_F(ReconcileTest, AKnownPathKeepsItsStampsAndNameAndTakesTheNewFileAndTime) {
  add_shot(1, 2, "p1/shots/raw/a@12.50.png", "kept-name");
  write_bytes("p1/shots/raw/a@12.50.png", "x");
  json shots = value("shots_reconcile", {{"project_id", "p1"}});
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["id"], 1);
  EXPECT_EQ(shots[0]["fileId"], 1);
  EXPECT_EQ(shots[0]["timeSecs"], 12.5);
  EXPECT_EQ(shots[0]["name"], "kept-name");
  EXPECT_EQ(shots[0]["createdMs"], 7);
  EXPECT_EQ(shots[0]["updatedMs"], 7);
}

TEST_F(ReconcileTest, NoFolderAnswersTheCurrentListAndAnUnknownProjectFails) {
  // No file is written at p2/x.png, yet the row survives, because with no screenshot folder the
  // command just returns the list.
  add_shot(1, 5, "p2/x.png", "x");
  json shots = value("shots_reconcile", {{"project_id", "p2"}});
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["relPath"], "p2/x.png");
  EXPECT_EQ(call("shots_reconcile", {{"project_id", "nope"}}), error("DB.SAVE_FAILED", "项目不存在"));
}

TEST(StampedName, SplitsAndParses) {
  EXPECT_EQ(parse_stamped_name("clip1@12.50.png")->stem, "clip1");
  EXPECT_EQ(parse_stamped_name("clip1@12.50.png")->seconds, 12.5);
  EXPECT_EQ(parse_stamped_name("a@+3.png")->seconds, 3);
  EXPECT_EQ(parse_stamped_name("a@.5.png")->seconds, 0.5);
  // The extension is cut at the last dot, so "a@.5.png" above leaves ".5", while "a@.png" leaves
  // no number at all.
  for (const char* bad : {"a.png", "a@5", "a@1@2.png", "a@.png", "a@ 1.png", "a@0x10.png", "a@+-1.png", "a@nan.png"})
    EXPECT_FALSE(parse_stamped_name(bad).has_value()) << bad;
  // "%" and "_" in the stem get a backslash so that they match literally; the bare "%" at the end
  // stands for whatever extension the video has.
  EXPECT_EQ(stem_file_pattern("50%_a\\b"), "50\\%\\_a\\b.%");
}

}  // namespace
}  // namespace vellicor::testing
