/*
 * Checks how tag names are validated and how tags and their links to shots are read and changed in
 * a case database. The name tests call the validators directly; the others start from a fixture
 * whose constructor inserts one file, two shots and three tags, then add the links they need.
 * Failures are compared as whole strings, code and message joined by a bar, so a changed wording
 * fails here too.
 */
#include "db/repo/shots/tag_repo.h"

#include "support/case_fixture.h"

namespace vellicor {
namespace {

TEST(TagNames, ShortNameRules) {
  // Two limits meet here. Six Chinese characters plus ten letters make 16 and pass, an eleventh
  // letter makes 17 and fails, and seven Chinese characters fail though far below 16. Sixteen kana
  // pass, so they count toward the total only.
  struct {
    std::string name;
    std::string expected;  // the trimmed name, or the failure text
  } cases[] = {
      {"  证据  ", "证据"},
      {" \u3000\u00a0 ", "TAG.NAME_EMPTY|标签短名不能为空"},
      {"一二三四五六", "一二三四五六"},
      {"一二三四五六七", "TAG.NAME_TOO_LONG|标签短名最多 6 个中文字符"},
      {"一二三四五六abcdefghij", "一二三四五六abcdefghij"},
      {"一二三四五六abcdefghijk", "TAG.NAME_TOO_LONG|标签短名最多 16 个字符"},
      {"あいうえおかきくけこさしすせそた", "あいうえおかきくけこさしすせそた"},
  };
  for (const auto& c : cases) {
    auto got = validate_tag_name(c.name);
    EXPECT_EQ(got.ok() ? got.value() : got.error(), c.expected) << c.name;
  }
}

TEST(TagNames, FormalNameRules) {
  // A blank formal name is valid and trims to empty, while a blank short name is an error.
  EXPECT_EQ(validate_tag_name_long("  ").value(), "");
  EXPECT_TRUE(validate_tag_name_long(std::string(48, 'a')).ok());
  EXPECT_EQ(validate_tag_name_long(std::string(49, 'a')).error(), "TAG.NAME_TOO_LONG|标签正式名最长 48 个字符");
}

class TagRepoTest : public testing::OpenCaseFixture {
 protected:
  TagRepoTest() {
    add_project();
    exec("INSERT INTO video_files (id,video_id,seq_index,file_name,created_ms) VALUES (1,'v1',0,'a.mp4',1)");
    exec(
        "INSERT INTO shots (id,file_id,rel_path,time_secs,name,created_ms,updated_ms) VALUES "
        "(1,1,'a@1.png',1,'a',1,1),(2,1,'a@2.png',2,'a',1,1)");
    // Tags 4 and 5 share sort_order 1, so the list reads 2, 4, 5, with the tie going to the lower
    // id.
    exec(
        "INSERT INTO shot_tags (id,name,shortcut,sort_order,created_ms,updated_ms) VALUES "
        "(5,'evidence',3,1,1,1),(2,'É',NULL,0,1,1),(4,'later',NULL,1,1,1)");
  }
};

TEST_F(TagRepoTest, ListsByOrderWithCounts) {
  exec("INSERT INTO shot_tag_links (shot_id,tag_id,created_ms,updated_ms) VALUES (1,5,1,1),(2,5,1,1)");
  auto tags = list_tags(conn());
  ASSERT_TRUE(tags.ok()) << tags.error();
  ASSERT_EQ(tags->size(), 3u);
  EXPECT_EQ((*tags)[0].id, 2);
  EXPECT_EQ((*tags)[1].id, 4);
  EXPECT_EQ((*tags)[2].shot_count, 2);
  EXPECT_EQ((*tags)[0].shortcut, std::nullopt);
}

TEST_F(TagRepoTest, MissingTags) {
  EXPECT_EQ(get_tag(conn(), 42).error(), "TAG.NOT_FOUND|标签不存在");
  EXPECT_EQ(ensure_tag_exists(conn(), 42).error(), "TAG.NOT_FOUND|标签不存在：42");
  EXPECT_EQ(get_tag(conn(), 5)->name, "evidence");
  EXPECT_TRUE(ensure_tag_exists(conn(), 5).ok());
}

TEST_F(TagRepoTest, NameAndShortcutTaken) {
  EXPECT_TRUE(tag_name_taken(conn(), "Evidence", std::nullopt).value());
  // The last argument leaves one tag out of the search, so tag 5 may keep its own name.
  EXPECT_FALSE(tag_name_taken(conn(), "Evidence", 5).value());
  // Only ASCII letters match regardless of case, so é does not collide with the stored É.
  EXPECT_FALSE(tag_name_taken(conn(), "é", std::nullopt).value());
  EXPECT_TRUE(tag_shortcut_taken(conn(), 3, std::nullopt).value());
  EXPECT_FALSE(tag_shortcut_taken(conn(), 3, 5).value());
}

TEST_F(TagRepoTest, LinksAndRepinning) {
  exec(
      "INSERT INTO shot_tag_links (shot_id,tag_id,is_primary,created_ms,updated_ms) VALUES (1,5,0,1,1),"
      "(1,2,1,2,1)");
  auto set = list_shot_tag_links(conn(), 1);
  ASSERT_TRUE(set.ok()) << set.error();
  // Links come in order of creation time; by id or by sort_order tag 2 would be first.
  EXPECT_EQ(set->tag_ids, (std::vector<std::int64_t>{5, 2}));
  EXPECT_EQ(set->primary_tag_id, 2);
  // False means nothing was written: shot 1 already has a primary tag, and shot 2 below has no
  // links yet.
  EXPECT_FALSE(repin_primary_tag(conn(), 1).value());
  EXPECT_TRUE(list_shot_tag_links(conn(), 99)->tag_ids.empty());
  EXPECT_FALSE(repin_primary_tag(conn(), 2).value());

  // Same creation time: the lower sort_order wins, then the lower id.
  exec("INSERT INTO shot_tag_links (shot_id,tag_id,created_ms,updated_ms) VALUES (2,5,7,1),(2,4,7,1)");
  EXPECT_TRUE(repin_primary_tag(conn(), 2).value());
  EXPECT_EQ(list_shot_tag_links(conn(), 2)->primary_tag_id, 4);
  EXPECT_GT(integer("SELECT updated_ms FROM shot_tag_links WHERE shot_id=2 AND tag_id=4"), 1);
  EXPECT_FALSE(repin_primary_tag(conn(), 2).value());
}

}  // namespace
}  // namespace vellicor
