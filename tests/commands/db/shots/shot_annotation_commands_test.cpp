/*
 * Covers the drawings stored with a shot: the cleaning of incoming items, the stored text, and the
 * commands that save and read it. Cleaning and text building are tested as plain functions first,
 * then through the commands, where the size limit applies to the finished text and not to the
 * items as sent. Saved rows hold a document with items and v, and some tests write other text
 * straight into the table to see how the readers cope.
 */
#include "db/repo/shots/annotation_repo.h"
#include "shot_command_fixture.h"

namespace vellicor {
namespace {

using testing::ShotCommandTest;

// Each case runs a raw value through the cleaning and compares the exact text. Only an array
// counts as a list, so even a complete document gives an empty one. Elements that are not objects
// are dropped. Numbers under the nine checked keys are limited to 0..1, for example x 2 to 1.0 and
// y -1 to 0.0, while text such as h "a" stays.
TEST(AnnotationCleaning, StoredText) {
  struct Case {
    std::string name;
    json items;
    std::string stored;
  };
  // A point may be an array or an object and is stored as x and y only: [0.1,0.2,0.9] loses its
  // third value. One with a missing coordinate is dropped, but a text coordinate becomes 0.0. An
  // item goes when none of its points can be read, yet stays when its points were empty or not an
  // array. The key x1 is not among the nine, so its 5 passes unchanged.
  const std::vector<Case> cases = {
      {"null", nullptr, R"({"items":[],"v":1})"},
      {"a number", 5, R"({"items":[],"v":1})"},
      {"a whole document", json{{"v", 1}, {"items", json::array({json{{"x", 1}}})}}, R"({"items":[],"v":1})"},
      {"mixed elements",
       json::array({1, "s", nullptr, json{{"kind", "rect"}, {"x", 2}, {"y", -1}, {"w", 0.5}, {"h", "a"}}}),
       R"({"items":[{"h":"a","kind":"rect","w":0.5,"x":1.0,"y":0.0}],"v":1})"},
      {"points",
       json::array({json{{"points", json::array({json::array({0.1, 0.2, 0.9}), json{{"x", 0.3}, {"y", 5}, {"z", 1}},
                                                 json{{"x", 0.5}}, 7})}}}),
       R"({"items":[{"points":[{"x":0.1,"y":0.2},{"x":0.3,"y":1.0}]}],"v":1})"},
      {"odd points", json::array({json{{"points", json::array({json::array({"s", 0.5}), json::array({0.2})})}}}),
       R"({"items":[{"points":[{"x":0.0,"y":0.5}]}],"v":1})"},
      {"unreadable points drop the item", json::array({json{{"points", json::array({7, json::array()})}}}),
       R"({"items":[],"v":1})"},
      {"empty and non-array points stay", json::array({json{{"points", json::array()}}, json{{"points", "p"}}}),
       R"({"items":[{"points":[]},{"points":"p"}],"v":1})"},
      {"the nine keys only",
       json::array({json{{"fontSize", 28},
                         {"lineWidth", -2},
                         {"opacity", 0.25},
                         {"x2", 3},
                         {"y2", 1},
                         {"x1", 5},
                         {"text", "引号\"\n"}}}),
       R"({"items":[{"fontSize":1.0,"lineWidth":0.0,"opacity":0.25,"text":"引号\"\n","x1":5,"x2":1.0,"y2":1.0}],"v":1})"},
  };
  for (const Case& c : cases) EXPECT_EQ(annotation_document_text(clean_annotation_items(c.items)), c.stored) << c.name;
}

class Annotations : public ShotCommandTest {
 protected:
  Annotations() {
    // Shots 1 and 2 belong to project p1 and shot 3 to p2, which the project reads must leave out.
    add_shot(1, 1, "a.png", 0);
    add_shot(2, 1, "b.png", 0);
    add_shot(3, 3, "c.png", 0);
  }
  // A list whose stored text is exactly `bytes` long: one item {"t":"aaa..."}.
  static json items_of_size(std::size_t bytes) {
    // The frame without the letters is 26 bytes long, so 262144 bytes need 262118 letters. Asking
    // for fewer bytes than the frame would make the subtraction wrap around.
    const std::size_t frame = std::string(R"({"items":[{"t":""}],"v":1})").size();
    return json::array({json{{"t", std::string(bytes - frame, 'a')}}});
  }
};

TEST_F(Annotations, SaveAndGet) {
  EXPECT_EQ(value("shot_annotation_get", {{"shot_id", 1}}),
            (json{{"shotId", 1}, {"v", 1}, {"items", json::array()}, {"updatedMs", 0}}));
  // A shot that does not exist reads like one without drawings: no error, and updatedMs 0.
  EXPECT_EQ(value("shot_annotation_get", {{"shot_id", 99}})["updatedMs"], 0);
  json saved = value("shot_annotation_save", {{"shot_id", 1}, {"items", {{{"kind", "rect"}, {"x", 2}}}}});
  EXPECT_EQ(saved["items"], (json{{{"kind", "rect"}, {"x", 1.0}}}));
  EXPECT_EQ(saved["v"], 1);
  // The save reply holds the cleaned items, so it equals a later read.
  EXPECT_EQ(value("shot_annotation_get", {{"shot_id", 1}}), saved);
  // A recognisable creation time shows that the second save updates the row and does not replace
  // it.
  exec("UPDATE shot_annotations SET created_ms=5");
  json again = value("shot_annotation_save", {{"shot_id", 1}, {"items", json::array()}});
  EXPECT_EQ(integer("SELECT created_ms FROM shot_annotations"), 5);
  EXPECT_EQ(again["updatedMs"], integer("SELECT updated_ms FROM shot_annotations"));
  EXPECT_EQ(again["items"], json::array());
}

TEST_F(Annotations, SizeLimitAndMissingShot) {
  // 262144 bytes, 256 times 1024, is the largest text accepted.
  EXPECT_EQ(annotation_document_text(clean_annotation_items(items_of_size(262144))).size(), 262144u);
  EXPECT_EQ(value("shot_annotation_save", {{"shot_id", 1}, {"items", items_of_size(262144)}})["items"][0]["t"]
                .get<std::string>()
                .size(),
            262144u - 26u);
  // One byte over is refused, though the message prints 256 KB for both the size and the limit.
  EXPECT_EQ(call("shot_annotation_save", {{"shot_id", 2}, {"items", items_of_size(262145)}}),
            error("DB.SAVE_FAILED", "ANNOTATION.TOO_LARGE|标注数据 256 KB，超过 256 KB 上限"));
  // This list is too large as well, so the missing shot is reported ahead of the size.
  EXPECT_EQ(call("shot_annotation_save", {{"shot_id", 99}, {"items", items_of_size(300000)}}),
            error("DB.SAVE_FAILED", "SHOT.NOT_FOUND|截图不存在：99"));
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shot_annotations"), 1);
}

TEST_F(Annotations, ProjectReads) {
  value("shot_annotation_save", {{"shot_id", 1}, {"items", json::array()}});
  value("shot_annotation_save", {{"shot_id", 3}, {"items", {{{"x", 0.5}}}}});
  // Shot 2 holds a bare array instead of a document. The single read gives no items for it, while
  // the project read returns the array as stored.
  exec("INSERT INTO shot_annotations (shot_id,items,created_ms,updated_ms) VALUES (2,'[{\"x\":0.2}]',1,1)");
  EXPECT_EQ(value("shot_annotation_get", {{"shot_id", 2}})["items"], json::array());
  json all = value("shot_annotations_all", {{"project_id", "p1"}});
  std::map<std::int64_t, json> by_shot;
  // Keyed by shot id because the order of the entries is not part of the check.
  for (const json& entry : all) by_shot[entry["shotId"]] = entry["items"];
  EXPECT_EQ(by_shot, (std::map<std::int64_t, json>{{1, json::array()}, {2, json::parse(R"([{"x":0.2}])")}}));
  json ids = value("shot_annotated_ids", {{"project_id", "p1"}});
  std::vector<std::int64_t> sorted = ids.get<std::vector<std::int64_t>>();
  std::sort(sorted.begin(), sorted.end());
  // Shot 1 counts as annotated although its list is empty: the row decides, not its contents.
  EXPECT_EQ(sorted, (std::vector<std::int64_t>{1, 2}));
  exec("UPDATE shot_annotations SET items='not json' WHERE shot_id=2");
  // Text that is not JSON does not make the project read fail or lose its entry.
  EXPECT_EQ(value("shot_annotations_all", {{"project_id", "p1"}}).size(), 2u);
  EXPECT_EQ(value("shot_annotation_get", {{"shot_id", 2}})["items"], json::array());
  EXPECT_EQ(value("shot_annotated_ids", {{"project_id", "none"}}), json::array());
}

TEST_F(Annotations, NoOpenCase) {
  close_case();
  const std::string no_db = "没有打开的数据库，请先打开案件";
  EXPECT_EQ(call("shot_annotation_save", {{"shot_id", 1}, {"items", nullptr}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("shot_annotation_get", {{"shot_id", 1}}), error("DB.READ_FAILED", no_db));
  EXPECT_EQ(call("shot_annotated_ids", {{"project_id", "p1"}}), error("DB.READ_FAILED", no_db));
}

}  // namespace
}  // namespace vellicor
