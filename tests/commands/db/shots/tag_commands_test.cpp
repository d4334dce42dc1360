/*
 * Covers the commands that create, update, delete, list and reorder tags, checking both the
 * replies and the rows behind them. A request passes the name and shortcut rules before anything
 * is written, and each rule has its own error code. New tags go to the end of the list in steps of
 * 10, and reordering renumbers with the same step. Deleting a tag also touches the links of shots,
 * where a shot that loses its primary tag gets another from those it has left.
 */
#include "shot_command_fixture.h"

namespace vellicor {
namespace {

using testing::ShotCommandTest;

class TagCommands : public ShotCommandTest {
 protected:
  // Returns the whole reply, for tests that expect a refusal or accept either outcome.
  json create(json args) { return call("tag_create", std::move(args)); }
  // For setup where the tag just has to exist. extra is a copy, so adding the name does not change
  // the caller's object.
  std::int64_t create_id(const std::string& name, json extra = json::object()) {
    extra["name"] = name;
    return value("tag_create", extra)["id"].get<std::int64_t>();
  }
};

// Works on whole units, so a multi-byte character is never split.
std::string repeat(const std::string& unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

TEST_F(TagCommands, ShortAndFormalNameRules) {
  struct Case {
    json args;
    std::string code;  // empty: accepted
    std::string detail_or_name;
  };
  const std::string too_many_ideographs = "标签短名最多 6 个中文字符";
  const std::string too_many_chars = "标签短名最多 16 个字符";
  // Two limits apply to the trimmed short name: 6 ideographs and 16 characters in all. 6
  // ideographs plus 10 letters are exactly 16 and pass, while 7 plus 13 break both limits and the
  // ideograph one is reported. Kana count as characters but not as ideographs, and a four-byte
  // UTF-8 character counts once, so it fits with 15 letters. The formal name has a limit of 48
  // instead. Accepted names differ from each other, as a repeated one would be refused.
  const std::vector<Case> cases = {
      {{{"name", "  证据 \u3000"}}, "", "证据"},
      {{{"name", " \t\u3000\n"}}, "TAG.NAME_EMPTY", "标签短名不能为空"},
      {{{"name", repeat("证", 6) + repeat("a", 10)}}, "", repeat("证", 6) + repeat("a", 10)},
      {{{"name", repeat("证", 7)}}, "TAG.NAME_TOO_LONG", too_many_ideographs},
      {{{"name", repeat("证", 7) + repeat("b", 13)}}, "TAG.NAME_TOO_LONG", too_many_ideographs},
      {{{"name", repeat("c", 17)}}, "TAG.NAME_TOO_LONG", too_many_chars},
      {{{"name", repeat("か", 7)}}, "", repeat("か", 7)},
      {{{"name", "\xf0\xa0\x80\x80" + repeat("d", 15)}}, "", "\xf0\xa0\x80\x80" + repeat("d", 15)},
      {{{"name", "e"}, {"name_long", repeat("正", 48)}}, "", "e"},
      {{{"name", "f"}, {"name_long", repeat("正", 49)}}, "TAG.NAME_TOO_LONG", "标签正式名最长 48 个字符"},
  };
  for (const Case& c : cases) {
    json reply = create(c.args);
    if (c.code.empty()) {
      EXPECT_EQ(reply["value"]["name"], c.detail_or_name) << c.args.dump();
    } else {
      EXPECT_EQ(reply, error(c.code, c.detail_or_name)) << c.args.dump();
    }
  }
}

TEST_F(TagCommands, CreateStoresDefaultsAndPositions) {
  // A blank formal name is trimmed to empty, but the colour is stored exactly as sent.
  json tag = value("tag_create", {{"name", "a"}, {"name_long", "   "}, {"color", " #f00 "}});
  EXPECT_EQ(tag, (json{{"id", tag["id"]},
                       {"name", "a"},
                       {"nameLong", ""},
                       {"color", " #f00 "},
                       {"shortcut", nullptr},
                       {"sortOrder", 10},
                       {"createdMs", tag["createdMs"]},
                       {"updatedMs", tag["createdMs"]}}));
  EXPECT_EQ(value("tag_create", {{"name", "b"}})["color"], "");
  // The third tag gets 30, one step of 10 for each tag before it.
  EXPECT_EQ(value("tag_create", {{"name", "c"}, {"shortcut", 3}})["sortOrder"], 30);
  // The table was empty, so the ids are 1 to 3. They are renumbered to 10, 20 and 30, and the next
  // tag follows at 40.
  EXPECT_EQ(value("tag_reorder", {{"ids", {3, 1, 2}}}).size(), 3u);
  EXPECT_EQ(value("tag_create", {{"name", "d"}})["sortOrder"], 40);
}

TEST_F(TagCommands, ShortcutAndDuplicateChecks) {
  create_id("ABC", {{"shortcut", 1}});
  // On creation 0 is out of range like 10 and -1; it has no special meaning as it does in an
  // update.
  for (int bad : {0, 10, -1})
    EXPECT_EQ(create({{"name", "x"}, {"shortcut", bad}}),
              error("TAG.SHORTCUT_TAKEN", "快捷键只能是 1-9，收到 " + std::to_string(bad)));
  EXPECT_EQ(create({{"name", "x"}, {"shortcut", 1}}), error("TAG.SHORTCUT_TAKEN", "快捷键 1 已被占用"));
  // The name is trimmed and then compared without regard to ASCII case, so it collides with ABC.
  // The message shows the trimmed new name, not the stored one.
  EXPECT_EQ(create({{"name", " abc "}}), error("TAG.NAME_DUPLICATE", "标签「abc」已存在"));
  // Name and shortcut are both taken; creation reports the shortcut.
  EXPECT_EQ(create({{"name", "abc"}, {"shortcut", 1}}), error("TAG.SHORTCUT_TAKEN", "快捷键 1 已被占用"));
  EXPECT_EQ(value("tag_create", {{"name", "Ä"}})["name"], "Ä");
  EXPECT_EQ(value("tag_create", {{"name", "ä"}})["name"], "ä");  // only ASCII letters fold
  // ABC and the two umlaut names: none of the refused requests stored a row.
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shot_tags"), 3);
}

TEST_F(TagCommands, Update) {
  const std::int64_t a = create_id("a", {{"shortcut", 1}});
  const std::int64_t b = create_id("b", {{"shortcut", 2}});
  // Moves the stamps far into the past, so that the next update is visible without waiting for the
  // clock.
  exec("UPDATE shot_tags SET updated_ms=1");
  // Fields left out keep their values, but even an update that names none of them renews
  // updatedMs.
  json same = value("tag_update", {{"id", a}});
  EXPECT_EQ(same["name"], "a");
  EXPECT_EQ(same["shortcut"], 1);
  EXPECT_GT(same["updatedMs"].get<std::int64_t>(), 1);

  // A tag does not collide with itself: it may change the case of its own name and send its own
  // shortcut again.
  EXPECT_EQ(value("tag_update", {{"id", a}, {"name", "A"}, {"shortcut", 1}})["name"], "A");
  // Both are taken by b, and here the name is reported first, the reverse of creation.
  EXPECT_EQ(call("tag_update", {{"id", a}, {"name", "B"}, {"shortcut", 2}}),
            error("TAG.NAME_DUPLICATE", "标签「B」已存在"));
  // The colour alone would be acceptable, but the taken shortcut refuses the request as a whole;
  // the colour read back below is still empty.
  EXPECT_EQ(call("tag_update", {{"id", a}, {"color", "red"}, {"shortcut", 2}}),
            error("TAG.SHORTCUT_TAKEN", "快捷键 2 已被占用"));
  EXPECT_EQ(call("tag_update", {{"id", a}, {"shortcut", 10}}),
            error("TAG.SHORTCUT_TAKEN", "快捷键只能是 1-9，收到 10"));
  EXPECT_EQ(text("SELECT color FROM shot_tags WHERE id=" + std::to_string(a)), "");

  // In an update, 0 removes the shortcut. This has to come first, since the next line gives the
  // freed 2 to the other tag.
  EXPECT_EQ(value("tag_update", {{"id", b}, {"shortcut", 0}})["shortcut"], nullptr);
  // Positions may be negative, and -5 moves the tag ahead of b at 20, as the list then shows.
  EXPECT_EQ(value("tag_update", {{"id", a}, {"shortcut", 2}, {"sort_order", -5}})["sortOrder"], -5);
  json list = value("tag_list", json::object());
  EXPECT_EQ(list[0]["id"], a);
  EXPECT_EQ(call("tag_update", {{"id", 99}}), error("TAG.NOT_FOUND", "标签不存在"));
  EXPECT_EQ(call("tag_delete", {{"id", 99}}), error("TAG.NOT_FOUND", "标签不存在"));
}

TEST_F(TagCommands, ListCountsLinksAndDeleteRepinsPrimaries) {
  EXPECT_EQ(value("tag_list", json::object()), json::array());
  const std::int64_t t1 = create_id("t1"), t2 = create_id("t2"), t3 = create_id("t3"), t4 = create_id("t4");
  add_shot(1, 1, "a.png", 0);
  add_shot(2, 1, "b.png", 0);
  add_shot(3, 1, "c.png", 0);
  // shot 1: t2 primary, t3 and t1 linked later at the same time; shot 2: t1 primary, t2;
  // shot 3: only t2.
  exec(
      "INSERT INTO shot_tag_links (shot_id,tag_id,is_primary,created_ms,updated_ms) VALUES "
      "(1," +
      std::to_string(t2) + ",1,1,1),(1," + std::to_string(t3) + ",0,5,1),(1," + std::to_string(t1) +
      ",0,5,1),"
      "(2," +
      std::to_string(t1) + ",1,1,1),(2," + std::to_string(t2) + ",0,2,1),(3," + std::to_string(t2) + ",1,1,1)");
  // Tags can also be attached to videos; this row checks that deleting the tag removes that use as
  // well.
  exec("INSERT INTO video_categories (video_id,tag_id) VALUES ('v1'," + std::to_string(t2) + ")");
  json list = value("tag_list", json::object());
  ASSERT_EQ(list.size(), 4u);
  // t2 is on all three shots, whether as primary or not. An unused tag is listed too, with a count
  // of 0.
  EXPECT_EQ(list[1]["shotCount"], 3);
  EXPECT_EQ(list[3]["shotCount"], 0);
  // The eight fields of a created tag plus shotCount.
  EXPECT_EQ(list[3].size(), 9u);

  EXPECT_EQ(value("tag_delete", {{"id", t4}}), (json{{"unlinked", 0}, {"repinned", 0}}));
  // Three links go, but one shot is repinned. Shot 1 loses its primary and has t3 and t1 left,
  // equally old, of which t1 comes first in sort order. Shot 2 keeps its primary t1, and shot 3
  // has no tag left to promote.
  EXPECT_EQ(value("tag_delete", {{"id", t2}}), (json{{"unlinked", 3}, {"repinned", 1}}));
  EXPECT_EQ(integer("SELECT tag_id FROM shot_tag_links WHERE shot_id=1 AND is_primary=1"), t1);
  EXPECT_EQ(integer("SELECT tag_id FROM shot_tag_links WHERE shot_id=2 AND is_primary=1"), t1);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shot_tag_links WHERE shot_id=3"), 0);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_categories"), 0);
}

TEST_F(TagCommands, Reorder) {
  const std::int64_t t1 = create_id("t1"), t2 = create_id("t2"), t3 = create_id("t3");
  json list = value("tag_reorder", {{"ids", {t3, t1, t2}}});
  std::vector<std::pair<std::int64_t, std::int64_t>> got;
  for (const json& t : list) got.emplace_back(t["id"], t["sortOrder"]);
  EXPECT_EQ(got, (std::vector<std::pair<std::int64_t, std::int64_t>>{{t3, 10}, {t1, 20}, {t2, 30}}));
  // An empty list changes nothing, not even updatedMs, as the whole reply equals the earlier one.
  EXPECT_EQ(value("tag_reorder", {{"ids", json::array()}}), list);
  // Positions follow the index in the request, and a repeated id keeps its last one: t2 gets 10,
  // then 30, and t1 gets 20. The unknown 99 is passed over without an error.
  value("tag_reorder", {{"ids", {t2, t1, t2, 99}}});
  EXPECT_EQ(integer("SELECT sort_order FROM shot_tags WHERE id=" + std::to_string(t2)), 30);
  EXPECT_EQ(integer("SELECT sort_order FROM shot_tags WHERE id=" + std::to_string(t1)), 20);
}

TEST_F(TagCommands, NoOpenCase) {
  close_case();
  const std::string no_db = "没有打开的数据库，请先打开案件";
  EXPECT_EQ(call("tag_list", json::object()), error("DB.READ_FAILED", no_db));
  EXPECT_EQ(create({{"name", "a"}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("tag_update", {{"id", 1}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("tag_delete", {{"id", 1}}), error("DB.SAVE_FAILED", no_db));
  // Even a reorder with nothing to do needs an open case.
  EXPECT_EQ(call("tag_reorder", {{"ids", json::array()}}), error("DB.SAVE_FAILED", no_db));
}

}  // namespace
}  // namespace vellicor
