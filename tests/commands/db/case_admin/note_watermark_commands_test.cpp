/*
 * Tests the commands for case notes and for watermarks, the latter at three levels: a case's own
 * list, a project's overrides of it, and a project's templates. Notes are saved one at a time,
 * while a watermark command takes the full list and makes the stored rows match it. The builders
 * fill in owners and times that the commands are expected to replace, so an answer that merely
 * repeats its input can be told from one read from the database.
 */
#include "commands/db/case_admin/case_admin_fixture.h"
#include "support/waiting.h"

namespace vellicor::testing {
namespace {

class NoteCommands : public CaseAdminTest {
 protected:
  // The times 1 and 2 lie far below any clock value, so a test can tell a sent time from one set
  // by the command.
  static json note(std::int64_t id, const std::string& content) {
    return {{"id", id},       {"caseId", "case-1"}, {"noteDate", "2024-05-01"}, {"author", "王"}, {"content", content},
            {"createdMs", 1}, {"updatedMs", 2}};
  }
};

TEST_F(NoteCommands, ANewNoteGetsItsIdAndAnUpdateKeepsIt) {
  open_case();
  // Id 0 asks for a new row.
  json created = value("case_save_note", {{"note", note(0, "第一条")}});
  const std::int64_t id = created["id"].get<std::int64_t>();
  EXPECT_GT(id, 0);
  EXPECT_EQ(created["createdMs"], created["updatedMs"]);
  EXPECT_GT(created["createdMs"].get<std::int64_t>(), 2);

  wait_for_next_millisecond();
  json edit = note(id, "改过");
  // An update leaves the owner alone: the row checked below still belongs to case-1.
  edit["caseId"] = "other";
  json updated = value("case_save_note", {{"note", edit}});
  EXPECT_EQ(updated["id"], id);
  EXPECT_EQ(updated["createdMs"], 1);  // echoed as sent
  EXPECT_GT(updated["updatedMs"].get<std::int64_t>(), created["updatedMs"].get<std::int64_t>());
  // The reply repeats the sent creation time 1, but the table keeps the original one.
  EXPECT_EQ(text("SELECT case_id || '|' || content || '|' || created_ms FROM case_notes"),
            "case-1|改过|" + std::to_string(created["createdMs"].get<std::int64_t>()));

  EXPECT_EQ(value("case_delete_note", {{"note_id", id}}), nullptr);
  // Deleting a note that is already gone succeeds as well.
  EXPECT_EQ(value("case_delete_note", {{"note_id", id}}), nullptr);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM case_notes"), 0);
}

TEST_F(NoteCommands, SavingUnderAnUnknownIdIsAnError) {
  open_case();
  // Notes differ from watermarks here: an unknown nonzero id is refused, not inserted under that
  // id.
  EXPECT_EQ(call("case_save_note", {{"note", note(42, "x")}}), error("DB.SAVE_FAILED", "案件笔记不存在: 42"));
  EXPECT_EQ(integer("SELECT COUNT(*) FROM case_notes"), 0);
}

TEST_F(NoteCommands, Failures) {
  EXPECT_EQ(call("case_save_note", {{"note", note(0, "x")}}),
            error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件"));
  EXPECT_EQ(call("case_delete_note", {{"note_id", 1}}), error("DB.DELETE_FAILED", "没有打开的数据库，请先打开案件"));
  open_case();
  json unknown_case = note(0, "x");
  unknown_case["caseId"] = "nope";
  json reply = call("case_save_note", {{"note", unknown_case}});
  EXPECT_EQ(reply["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_NE(reply["error"]["detail"].get<std::string>().find("FOREIGN KEY"), std::string::npos);
  json fraction = note(0, "x");
  // As a JSON float, 2.0 is refused for an integer field even though its value is whole.
  fraction["id"] = 2.0;
  EXPECT_EQ(call("case_save_note", {{"note", fraction}})["error"],
            "invalid args `note` for command `case_save_note`: invalid type: floating point `2.0`, expected i64");
  EXPECT_EQ(call("case_delete_note", {{"note_id", "1"}})["ok"], false);
}

class WatermarkCommands : public CaseAdminTest {
 protected:
  // x and y are left out to cover optional fields. The scale is an integer on purpose, since
  // real-valued fields accept one.
  static json watermark(std::int64_t id, const std::string& label, std::int64_t sort_seq) {
    return {{"id", id},
            {"caseId", "ignored"},
            {"label", label},
            {"template", "{date}"},
            {"enabled", true},
            {"position", "tr"},
            {"scale", 1},
            {"rotation", 0.5},
            {"fontSize", 24},
            {"fontEffect", {{"shadow", true}}},
            {"opacity", 0.8},
            {"bgEnabled", false},
            {"sortSeq", sort_seq},
            {"createdMs", 9}};
  }
  json save(json items) { return call("case_save_watermarks", {{"case_id", "case-1"}, {"items", std::move(items)}}); }
};

TEST_F(WatermarkCommands, TheStoredListBecomesTheSentList) {
  open_case();
  // Ids 0 and -1 both ask for new rows. The items go in as b, a and come back as a, b, ordered by
  // sortSeq.
  json first = save(json::array({watermark(0, "b", 2), watermark(-1, "a", 1)}));
  ASSERT_EQ(first["ok"], true) << first.dump();
  const json& stored = first["value"];
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0]["label"], "a");
  EXPECT_EQ(stored[0]["caseId"], "case-1");
  // An optional field that was not sent comes back as an explicit null.
  EXPECT_EQ(stored[0]["x"], nullptr);
  EXPECT_EQ(stored[0]["scale"], 1.0);
  EXPECT_EQ(stored[0]["fontEffect"], (json{{"shadow", true}}));
  EXPECT_NE(stored[0]["createdMs"], 9);

  // Sending the answer back changes no id and no creation time.
  EXPECT_EQ(value("case_save_watermarks", {{"case_id", "case-1"}, {"items", stored}}), stored);

  // A dropped item is deleted; a stored id that is gone is inserted again.
  json kept = stored[1];
  kept["label"] = "b2";
  // No row has id 77, so the item is inserted under that id and does not get a fresh one. The item
  // "a" is missing from this list and is therefore deleted.
  json readded = watermark(77, "c", 3);
  json second = value("case_save_watermarks", {{"case_id", "case-1"}, {"items", json::array({kept, readded})}});
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]["id"], stored[1]["id"]);
  EXPECT_EQ(second[0]["label"], "b2");
  EXPECT_EQ(second[1]["id"], 77);

  EXPECT_EQ(value("case_save_watermarks", {{"case_id", "case-1"}, {"items", json::array()}}), json::array());
  EXPECT_EQ(integer("SELECT COUNT(*) FROM watermarks"), 0);
}

TEST_F(WatermarkCommands, AFailingItemRollsTheWholeListBack) {
  open_case();
  json stored = value("case_save_watermarks", {{"case_id", "case-1"}, {"items", json::array({watermark(0, "a", 1)})}});
  // The unknown case makes the insert fail, and the list stored for case-1 keeps its single row.
  json reply = call("case_save_watermarks", {{"case_id", "nope"}, {"items", json::array({watermark(0, "x", 1)})}});
  EXPECT_EQ(reply["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM watermarks"), 1);

  // The first item of this list is valid, but the missing field in the second refuses the call as
  // a whole.
  json faulty = watermark(0, "b", 2);
  faulty.erase("createdMs");
  EXPECT_EQ(save(json::array({watermark(0, "ok", 1), faulty}))["error"],
            "invalid args `items` for command `case_save_watermarks`: missing field `createdMs`");
  json int_size = watermark(0, "b", 2);
  // The reverse of the scale: fontSize is an integer field and does not accept 24.0.
  int_size["fontSize"] = 24.0;
  EXPECT_EQ(save(json::array({int_size}))["ok"], false);
  // Id and creation time come back unchanged after the refused saves.
  EXPECT_EQ(value("case_save_watermarks", {{"case_id", "case-1"}, {"items", stored}}), stored);
  EXPECT_EQ(call("case_save_watermarks", {{"items", json::array()}})["error"],
            "invalid args `case_id` for command `case_save_watermarks`: command case_save_watermarks missing "
            "required key case_id");
}

TEST_F(WatermarkCommands, ProjectOverridesAreReplacedWhole) {
  open_case();
  exec(
      "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
      "VALUES ('p1','case-1','P','p1','','',1,1)");
  json marks = value("case_save_watermarks",
                     {{"case_id", "case-1"}, {"items", json::array({watermark(0, "a", 1), watermark(0, "b", 2)})}});
  // Overrides refer to watermarks by id, so the assigned ids are read from the answer first.
  const std::int64_t a = marks[0]["id"], b = marks[1]["id"];
  // Sent as b, a with a foreign projectId; the answer lists a first, and the project_id argument
  // decides the owner.
  json overrides =
      json::array({{{"projectId", "x"}, {"watermarkId", b}, {"visible", false}, {"updatedMs", 1}},
                   {{"projectId", "x"}, {"watermarkId", a}, {"fontEffect", nullptr}, {"scale", 2}, {"updatedMs", 1}}});
  json stored = value("project_save_watermarks", {{"project_id", "p1"}, {"overrides", overrides}});
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0]["watermarkId"], a);
  EXPECT_EQ(stored[0]["projectId"], "p1");
  // A field that is missing and one sent as null both read back as null, while an explicit false
  // stays false. Callers can thus tell "not set" from "off".
  EXPECT_EQ(stored[0]["visible"], nullptr);
  EXPECT_EQ(stored[0]["fontEffect"], nullptr);
  EXPECT_EQ(stored[1]["visible"], false);
  EXPECT_EQ(stored[1]["position"], nullptr);

  // One project cannot hold two overrides for the same watermark. The failure must also bring back
  // the two rows stored before, which the count below confirms.
  json repeated = json::array({overrides[0], overrides[0]});
  EXPECT_EQ(call("project_save_watermarks", {{"project_id", "p1"}, {"overrides", repeated}})["error"]["code"],
            "DB.SAVE_FAILED");
  EXPECT_EQ(call("project_save_watermarks", {{"project_id", "nope"}, {"overrides", overrides}})["ok"], false);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM project_watermarks"), 2);
  // An unknown project fails only when there is a row to insert; with an empty list the call
  // succeeds.
  EXPECT_EQ(value("project_save_watermarks", {{"project_id", "nope"}, {"overrides", json::array()}}), json::array());
  EXPECT_EQ(value("project_save_watermarks", {{"project_id", "p1"}, {"overrides", json::array()}}), json::array());
}

TEST_F(WatermarkCommands, TemplatesKeepTheirIdsAndAKnownIdThatIsGoneIsInsertedUnderIt) {
  open_case();
  exec(
      "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
      "VALUES ('p1','case-1','P','p1','','',1,1)");
  // Id 12 is not in the table yet and is kept for the new row. fontEffect is a plain string here,
  // whereas the case watermarks above use an object.
  json t = {{"id", 12},     {"projectId", "x"}, {"label", "L"},  {"text", "T"},    {"position", "c"},
            {"x", 0.25},    {"scale", 1.0},     {"rotation", 0}, {"fontSize", 30}, {"fontEffect", "glow"},
            {"opacity", 1}, {"sortSeq", 1},     {"createdMs", 3}};
  json fresh = t;
  // Id 0 gets a new id, and sortSeq 2 places this copy second in the answer.
  fresh["id"] = 0;
  fresh["sortSeq"] = 2;
  json stored =
      value("project_save_watermark_templates", {{"project_id", "p1"}, {"templates", json::array({t, fresh})}});
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0]["id"], 12);
  EXPECT_EQ(stored[0]["x"], 0.25);
  EXPECT_EQ(stored[0]["y"], nullptr);
  EXPECT_EQ(stored[0]["fontEffect"], "glow");
  // Rows added by the same save share one creation time.
  EXPECT_EQ(stored[0]["createdMs"], stored[1]["createdMs"]);
  EXPECT_EQ(value("project_save_watermark_templates", {{"project_id", "p1"}, {"templates", stored}}), stored);
  EXPECT_EQ(value("project_save_watermark_templates", {{"project_id", "p1"}, {"templates", json::array()}}),
            json::array());
}

// An id counts as known only within its owner. If it were matched across owners, saving p1's list
// could overwrite or take over a row of p2.
TEST_F(WatermarkCommands, AnIdOfAnotherOwnerIsSavedAsANewRowAndTheOtherRowStaysUntouched) {
  open_case();
  exec(
      "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
      "VALUES ('p1','case-1','P','p1','','',1,1),('p2','case-1','Q','p2','','',1,1)");
  json t = {{"id", 0},          {"projectId", "x"}, {"label", "p2's"}, {"text", "T"},
            {"position", "c"},  {"scale", 1.0},     {"rotation", 0},   {"fontSize", 30},
            {"fontEffect", ""}, {"opacity", 1},     {"sortSeq", 1},    {"createdMs", 3}};
  const json theirs =
      value("project_save_watermark_templates", {{"project_id", "p2"}, {"templates", json::array({t})}});
  // This item carries the id of p2's stored template but is saved for p1.
  json mine = theirs[0];
  mine["label"] = "p1's";
  const json stored =
      value("project_save_watermark_templates", {{"project_id", "p1"}, {"templates", json::array({mine})}});
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NE(stored[0]["id"], theirs[0]["id"]);
  EXPECT_EQ(stored[0]["label"], "p1's");
  // Sorted by id, p2's row comes first with its label unchanged, followed by the new row for p1.
  EXPECT_EQ(text("SELECT group_concat(o, ' ') FROM (SELECT project_id || ':' || label AS o FROM watermark_templates "
                 "ORDER BY id)"),
            "p2:p2's p1:p1's");
  // Saving p1's list again updates its own row in place.
  EXPECT_EQ(value("project_save_watermark_templates", {{"project_id", "p1"}, {"templates", stored}}), stored);

  // The same across profile rows.
  exec("INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('case-2','B',1,1)");
  const json other =
      value("case_save_watermarks", {{"case_id", "case-2"}, {"items", json::array({watermark(0, "b", 1)})}});
  // Item of case-2, sent below as part of the list for case-1.
  json borrowed = other[0];
  borrowed["label"] = "a";
  const json saved = value("case_save_watermarks", {{"case_id", "case-1"}, {"items", json::array({borrowed})}});
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_NE(saved[0]["id"], other[0]["id"]);
  EXPECT_EQ(saved[0]["caseId"], "case-1");
  EXPECT_EQ(text("SELECT group_concat(o, ' ') FROM (SELECT case_id || ':' || label AS o FROM watermarks ORDER BY id)"),
            "case-2:b case-1:a");
}

TEST_F(WatermarkCommands, NoCaseOpen) {
  // Even an empty list, which would write nothing, needs an open case.
  EXPECT_EQ(save(json::array()), error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件"));
}

}  // namespace
}  // namespace vellicor::testing
