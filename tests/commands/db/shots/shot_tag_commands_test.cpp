/*
 * Exercises the commands that link tags to shots, replace a shot's tag set, choose its primary
 * tag, clear links and report them per project. The rule behind most expectations is that a shot
 * with links has one primary after a change: a surviving primary stays, otherwise the oldest link
 * is taken, and among links of equal age the tag with the lowest sort_order. Tests plant rows with
 * link, run a command, then read the outcome through set_of for the sets or links for the raw
 * rows. Both views matter, as the reported sets do not show creation times.
 */
#include "shot_command_fixture.h"

namespace vellicor {
namespace {

using testing::ShotCommandTest;

// Tags 1 "t1" (sort 30), 2 "t2" (sort 20), 3 "t3" (sort 10); shots 1 to 3 of p1, shot 4 of p2.
class ShotTags : public ShotCommandTest {
 protected:
  // Sort order runs against the ids, so a tie broken by sort_order cannot be mistaken for one
  // broken by id.
  ShotTags() {
    exec(
        "INSERT INTO shot_tags (id,name,sort_order,created_ms,updated_ms) VALUES "
        "(1,'t1',30,1,1),(2,'t2',20,1,1),(3,'t3',10,1,1)");
    add_shot(1, 1, "a.png", 0);
    add_shot(2, 1, "b.png", 0);
    add_shot(3, 2, "c.png", 0);
    add_shot(4, 3, "d.png", 0);
  }
  // Writes the row directly, which allows states the commands would repair, such as a shot with
  // links and no primary. updated_ms is fixed at 1 so that a later rewrite by a command can be
  // detected.
  void link(std::int64_t shot, std::int64_t tag, bool primary, std::int64_t created) {
    exec("INSERT INTO shot_tag_links (shot_id,tag_id,is_primary,created_ms,updated_ms) VALUES (" +
         std::to_string(shot) + "," + std::to_string(tag) + "," + (primary ? "1" : "0") + "," +
         std::to_string(created) + ",1)");
  }
  // The shot's set as shot_tags_map reports it (empty when it has no link).
  json set_of(std::int64_t shot) {
    // An empty project list asks for the links of all projects.
    const json map = value("shot_tags_map", {{"project_ids", json::array()}});
    for (const json& s : map["links"])
      if (s["shotId"] == shot) return s;
    return tag_set(shot, {}, nullptr);
  }
  // Builds the expected JSON of one set. The tags must be given in ascending id order, as the
  // replies list them that way whatever order the request used.
  static json tag_set(std::int64_t shot, std::vector<std::int64_t> tags, json primary) {
    return {{"shotId", shot}, {"tagIds", tags}, {"primaryTagId", primary}};
  }
  // Renders the table as "shot:tag:primary:created" entries separated by spaces, for example
  // "1:1:1:5". The inner query fixes the order, and COALESCE turns the NULL of an empty table into
  // an empty string.
  std::string links() {
    return text(
        "SELECT COALESCE(group_concat(shot_id || ':' || tag_id || ':' || is_primary || ':' || created_ms, ' '),'') "
        "FROM (SELECT * FROM shot_tag_links ORDER BY shot_id, tag_id)");
  }
};

TEST_F(ShotTags, ApplyCounts) {
  struct Case {
    std::string name;
    std::vector<std::int64_t> shots, add, remove;
    json want;
    std::vector<json> sets;  // the sets of shots 1 and 2 afterwards
  };
  // The cases run against one database, each starting from the sets its predecessor left, so they
  // cannot be reordered or run alone. Counts are per shot and tag: shots {1,1} with tags {1,1}
  // make 4 skipped pairs. Removing {3,2,99} from shot 1 removes tag 3 and skips the two that are
  // not linked, without an error for the unknown 99. Additions come before removals, so a tag in
  // both lists counts once in each. repinned counts shots given a new primary, not those left
  // without tags.
  const std::vector<Case> cases = {
      {"empty shots",
       {},
       {1},
       {2},
       {{"added", 0}, {"removed", 0}, {"skipped", 0}, {"repinned", 0}},
       {tag_set(1, {}, nullptr), tag_set(2, {}, nullptr)}},
      {"two tags on two new shots",
       {1, 2},
       {1, 3},
       {},
       {{"added", 4}, {"removed", 0}, {"skipped", 0}, {"repinned", 2}},
       {tag_set(1, {1, 3}, 3), tag_set(2, {1, 3}, 3)}},
      {"repeats are skipped",
       {1, 1},
       {1, 1},
       {},
       {{"added", 0}, {"removed", 0}, {"skipped", 4}, {"repinned", 0}},
       {tag_set(1, {1, 3}, 3), tag_set(2, {1, 3}, 3)}},
      {"removing the primary repins",
       {1},
       {},
       {3, 2, 99},
       {{"added", 0}, {"removed", 1}, {"skipped", 2}, {"repinned", 1}},
       {tag_set(1, {1}, 1), tag_set(2, {1, 3}, 3)}},
      {"add and remove the same tag",
       {2},
       {2},
       {2},
       {{"added", 1}, {"removed", 1}, {"skipped", 0}, {"repinned", 0}},
       {tag_set(1, {1}, 1), tag_set(2, {1, 3}, 3)}},
      {"removing the last tag leaves no primary",
       {1},
       {},
       {1},
       {{"added", 0}, {"removed", 1}, {"skipped", 0}, {"repinned", 0}},
       {tag_set(1, {}, nullptr), tag_set(2, {1, 3}, 3)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(value("shot_tags_apply", {{"shot_ids", c.shots}, {"add_tag_ids", c.add}, {"remove_tag_ids", c.remove}}),
              c.want)
        << c.name;
    EXPECT_EQ(set_of(1), c.sets[0]) << c.name;
    EXPECT_EQ(set_of(2), c.sets[1]) << c.name;
  }
}

TEST_F(ShotTags, ApplyKeepsExistingLinksAndRepinsWithEmptyLists) {
  // Shot 1 starts without a primary and shot 2 with one. Even with both tag lists empty, apply
  // repairs shot 1: its links are equally old, so tag 2 with sort 20 beats tag 1 with sort 30.
  link(1, 1, false, 5);
  link(1, 2, false, 5);
  link(2, 1, true, 7);
  EXPECT_EQ(value("shot_tags_apply",
                  {{"shot_ids", {1, 2}}, {"add_tag_ids", json::array()}, {"remove_tag_ids", json::array()}}),
            (json{{"added", 0}, {"removed", 0}, {"skipped", 0}, {"repinned", 1}}));
  EXPECT_EQ(links(), "1:1:0:5 1:2:1:5 2:1:1:7");
  // Adding a tag that is already linked must leave the row alone, so updated_ms still has the 1
  // that link wrote.
  value("shot_tags_apply", {{"shot_ids", {2}}, {"add_tag_ids", {1}}, {"remove_tag_ids", json::array()}});
  EXPECT_EQ(integer("SELECT updated_ms FROM shot_tag_links WHERE shot_id=2"), 1);
}

TEST_F(ShotTags, ApplyFailuresChangeNothing) {
  link(1, 1, true, 5);
  // Tag 2 exists, but the unknown 98 beside it stops the whole request.
  EXPECT_EQ(call("shot_tags_apply", {{"shot_ids", {1}}, {"add_tag_ids", {2, 98}}, {"remove_tag_ids", json::array()}}),
            error("TAG.NOT_FOUND", "标签不存在：98"));
  // Tags to add are checked even when there is no shot to put them on.
  EXPECT_EQ(
      call("shot_tags_apply", {{"shot_ids", json::array()}, {"add_tag_ids", {98}}, {"remove_tag_ids", json::array()}}),
      error("TAG.NOT_FOUND", "标签不存在：98"));
  // Shot 2 is valid and comes before the missing 97, yet it must not end up with tag 2. The
  // comparison of links below covers all three refusals at once.
  EXPECT_EQ(call("shot_tags_apply", {{"shot_ids", {2, 97}}, {"add_tag_ids", {2}}, {"remove_tag_ids", {1}}}),
            error("DB.SAVE_FAILED", "SHOT.NOT_FOUND|截图不存在：97"));
  EXPECT_EQ(links(), "1:1:1:5");
}

TEST_F(ShotTags, SetReplacesTheSet) {
  link(1, 1, false, 5);
  link(1, 2, true, 6);
  // The same set again: created_ms and the primary stay.
  EXPECT_EQ(value("shot_tags_set", {{"shot_id", 1}, {"tag_ids", {2, 1}}}), tag_set(1, {1, 2}, 2));
  EXPECT_EQ(text("SELECT group_concat(created_ms) FROM shot_tag_links WHERE shot_id=1 ORDER BY tag_id"), "5,6");
  // Dropping the primary without a new one: the oldest link wins; the new link follows.
  EXPECT_EQ(value("shot_tags_set", {{"shot_id", 1}, {"tag_ids", {3, 1}}}), tag_set(1, {1, 3}, 1));
  // A primary named in the request overrides the older link that would otherwise keep the role.
  EXPECT_EQ(value("shot_tags_set", {{"shot_id", 1}, {"tag_ids", {3, 1}}, {"primary_tag_id", 3}}),
            tag_set(1, {1, 3}, 3));
  // The primary has to be in the new set, and an empty set contains none.
  EXPECT_EQ(call("shot_tags_set", {{"shot_id", 1}, {"tag_ids", json::array()}, {"primary_tag_id", 3}}),
            error("TAG.PRIMARY_INVALID", "主分类 3 不在该截图的标签集合内"));
  // A repeated tag is not merged but makes the save fail.
  EXPECT_EQ(call("shot_tags_set", {{"shot_id", 1}, {"tag_ids", {2, 2}}})["error"]["code"], "DB.SAVE_FAILED");
  // Both the shot and the tag are unknown here, and the shot is the one reported.
  EXPECT_EQ(call("shot_tags_set", {{"shot_id", 99}, {"tag_ids", {98}}}),
            error("DB.SAVE_FAILED", "SHOT.NOT_FOUND|截图不存在：99"));
  EXPECT_EQ(call("shot_tags_set", {{"shot_id", 1}, {"tag_ids", {1, 98}}}), error("TAG.NOT_FOUND", "标签不存在：98"));
  // A null primary counts as not given, so tag 3 stays primary. That also shows the refused calls
  // above left its link in place: a newly made link would have lost to the older tag 1.
  EXPECT_EQ(value("shot_tags_set", {{"shot_id", 1}, {"tag_ids", {1, 3}}, {"primary_tag_id", nullptr}}),
            tag_set(1, {1, 3}, 3));
  EXPECT_EQ(value("shot_tags_set", {{"shot_id", 1}, {"tag_ids", json::array()}}), tag_set(1, {}, nullptr));
}

TEST_F(ShotTags, PrimaryClearAndMap) {
  link(1, 1, true, 5);
  link(1, 2, false, 6);
  link(2, 2, true, 5);
  link(4, 3, true, 5);
  EXPECT_EQ(value("shot_tags_primary", {{"shot_id", 1}, {"tag_id", 2}}), tag_set(1, {1, 2}, 2));
  // Choosing the current primary again is accepted and changes nothing in the set.
  EXPECT_EQ(value("shot_tags_primary", {{"shot_id", 1}, {"tag_id", 2}}), tag_set(1, {1, 2}, 2));
  EXPECT_EQ(call("shot_tags_primary", {{"shot_id", 1}, {"tag_id", 3}}),
            error("TAG.PRIMARY_INVALID", "该标签还没打在这张截图上，先打标再设主分类"));

  // Shot 3 belongs to p1 but has no links, so it gets no entry; shot 4 is filtered out as part of
  // p2.
  EXPECT_EQ(value("shot_tags_map", {{"project_ids", {"p1"}}}),
            (json{{"links", {tag_set(1, {1, 2}, 2), tag_set(2, {2}, 2)}}}));
  EXPECT_EQ(value("shot_tags_map", {{"project_ids", json::array()}})["links"].size(), 3u);
  // Quote characters in a project id are matched as plain text and find nothing.
  EXPECT_EQ(value("shot_tags_map", {{"project_ids", {"none", "p'\"2"}}}), (json{{"links", json::array()}}));

  // One missing shot refuses the whole clear, so both links of shot 1 are still there.
  EXPECT_EQ(call("shot_tags_clear", {{"shot_ids", {1, 99}}}), error("DB.SAVE_FAILED", "SHOT.NOT_FOUND|截图不存在：99"));
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shot_tag_links WHERE shot_id=1"), 2);
  // Shots without links, like shot 3, may be listed. Nothing is repinned because no link is left
  // on these shots, and shot 4 keeps its own.
  EXPECT_EQ(value("shot_tags_clear", {{"shot_ids", {1, 2, 3}}}), (json{{"cleared", 3}, {"repinned", 0}}));
  EXPECT_EQ(links(), "4:3:1:5");
}

TEST_F(ShotTags, NoOpenCase) {
  close_case();
  const std::string no_db = "没有打开的数据库，请先打开案件";
  EXPECT_EQ(call("shot_tags_clear", {{"shot_ids", {1}}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("shot_tags_map", {{"project_ids", json::array()}}), error("DB.READ_FAILED", no_db));
}

}  // namespace
}  // namespace vellicor
