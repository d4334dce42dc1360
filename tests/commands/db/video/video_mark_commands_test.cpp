/*
 * Checks the two kinds of marks on videos: categories, which tie a video to shot tags, and named
 * trust values on a single file. The fixture creates tags 1 and 2 and a video with two files,
 * because both kinds rely on foreign keys to refuse unknown targets. Setting marks answers null,
 * so the tests read them back through the list commands or by SQL.
 */
#include "commands/db/video/video_fixture.h"

namespace vellicor::testing {
namespace {

class VideoMarks : public VideoCommands {
 protected:
  void SetUp() override {
    open_case();
    exec("INSERT INTO shot_tags (id,name,created_ms,updated_ms) VALUES (1,'甲',1,1),(2,'乙',1,1)");
    add_video("v", json::array({file_json(0, "a.mp4"), file_json(1, "b.mp4")}));
  }
  json set_categories(const std::string& video, json tags) {
    return call("video_categories_set", {{"video_id", video}, {"tag_ids", std::move(tags)}});
  }
  json trust(std::int64_t file, const std::string& name, const std::string& value) {
    return call("video_trust_set", {{"file_id", file}, {"name", name}, {"value", value}});
  }
};

const json kNull = {{"ok", true}, {"value", nullptr}};

TEST_F(VideoMarks, CategoriesAreReplacedAsAWhole) {
  EXPECT_EQ(value("video_categories", {{"project_id", "p1"}}), json::array());
  // The repeated 2 is stored once and does not break the call.
  EXPECT_EQ(set_categories("v", {2, 1, 2}), kNull);
  json listed = value("video_categories", {{"project_id", "p1"}});
  // Sorted here so that the test does not depend on the order of the answer.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, json::array({json::array({"v", 1}), json::array({"v", 2})}));

  // Tag 1 is valid and 99 is not. The failure undoes the whole replacement, so both earlier
  // categories remain.
  json refused = set_categories("v", {1, 99});
  EXPECT_EQ(refused["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_EQ(refused["error"]["detail"], "FOREIGN KEY constraint failed");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_categories WHERE video_id='v'"), 2);
  EXPECT_EQ(set_categories("nope", {1})["error"]["detail"], "FOREIGN KEY constraint failed");
  // An empty list inserts nothing, so no foreign key is checked and even an unknown video is
  // accepted.
  EXPECT_EQ(set_categories("nope", json::array()), kNull);

  EXPECT_EQ(set_categories("v", json::array()), kNull);
  EXPECT_EQ(value("video_categories", {{"project_id", "p1"}}), json::array());
  EXPECT_EQ(value("video_categories", {{"project_id", "none"}}), json::array());
  EXPECT_EQ(
      set_categories("v", {1.5})["error"],
      "invalid args `tag_ids` for command `video_categories_set`: invalid type: floating point `1.5`, expected i64");
}

TEST_F(VideoMarks, TrustMarksAreTrimmedAndAddressedByFileAndName) {
  const std::int64_t a = file_id("v", 0);
  const std::int64_t b = file_id("v", 1);
  EXPECT_EQ(trust(a, " 签名 ", "  v 1 "), kNull);
  const std::int64_t created = integer("SELECT created_ms FROM video_file_trust");
  // The first name was trimmed, so this call updates the same row and its creation time must stay.
  EXPECT_EQ(trust(a, "签名", "v2"), kNull);
  EXPECT_EQ(trust(a, "时间戳", "t"), kNull);
  EXPECT_EQ(trust(b, "签名", "vb"), kNull);
  EXPECT_EQ(integer("SELECT created_ms FROM video_file_trust WHERE file_id=" + std::to_string(a) + " AND name='签名'"),
            created);
  json listed = value("video_trust_list", {{"project_id", "p1"}});
  ASSERT_EQ(listed.size(), 3u);
  // 时间戳 comes first although it was stored after 签名. The two 签名 entries are checked by name alone.
  EXPECT_EQ(listed[0], (json{a, "时间戳", "t"}));
  EXPECT_EQ(listed[1][1], "签名");
  EXPECT_EQ(listed[2][1], "签名");
  // A value that is blank after trimming, the wide space U+3000 included, deletes the mark. File a
  // goes from two marks to one.
  EXPECT_EQ(trust(a, "签名", "\u3000 "), kNull);
  EXPECT_EQ(trust(a, "不存在", ""), kNull);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_file_trust WHERE file_id=" + std::to_string(a)), 1);
  // A blank name removes the marks of the file whatever the value says, so b drops from one to
  // none.
  EXPECT_EQ(trust(b, " ", "ignored"), kNull);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_file_trust WHERE file_id=" + std::to_string(b)), 0);

  // Deleting for an unknown file does nothing and succeeds, while storing a mark for it breaks the
  // foreign key.
  EXPECT_EQ(trust(999, "", ""), kNull);
  EXPECT_EQ(trust(999, "n", "v"), error("DB.SAVE_FAILED", "FOREIGN KEY constraint failed"));
  EXPECT_EQ(value("video_trust_list", {{"project_id", "none"}}), json::array());
  EXPECT_EQ(call("video_trust_set", {{"file_id", "7"}, {"name", "n"}, {"value", "v"}})["error"],
            "invalid args `file_id` for command `video_trust_set`: invalid type: string \"7\", expected i64");
}

TEST_F(VideoCommands, MarkCommandsNeedAnOpenCase) {
  EXPECT_EQ(call("video_categories", {{"project_id", "p1"}}),
            error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件"));
  EXPECT_EQ(call("video_trust_list", {{"project_id", "p1"}}),
            error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件"));
}

}  // namespace
}  // namespace vellicor::testing
