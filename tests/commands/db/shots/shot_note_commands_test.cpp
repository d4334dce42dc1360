/*
 * Drives the caption and note commands for shots against a database seeded by the fixture and
 * compares their JSON replies, with direct SQL where a reply cannot show the stored state.
 * Captions and notes share the table shot_notes: a caption is one row per shot with purpose
 * evidence, while notes are keyed by shot and purpose, so a shot can hold one of each purpose.
 * Requests go through value, which yields the reply's value, or call, which yields the whole reply
 * so that failures can be compared. Calls inside a test build on each other's rows, so their order
 * matters.
 */
#include "shot_command_fixture.h"

namespace vellicor {
namespace {

using testing::ShotCommandTest;

class ShotNotes : public ShotCommandTest {
 protected:
  // The last argument decides the order in shot_notes_all: shot 3 with 1 comes before shots 1 and
  // 2, which tie at 5. Shot 1 sits on another file than the other two, so an ordering by file
  // would show up as a different result.
  ShotNotes() {
    add_shot(1, 2, "a.png", 5);
    add_shot(2, 1, "b.png", 5);
    add_shot(3, 1, "c.png", 1);
  }
  // Returns the whole reply instead of its value, because the failure table compares error
  // objects.
  json note(json fields) { return call("shot_note_upsert", {{"note", std::move(fields)}}); }
};

TEST_F(ShotNotes, Captions) {
  EXPECT_EQ(value("shot_caption_get", {{"shot_id", 1}}), nullptr);
  // Trimming takes ASCII whitespace and line breaks off both ends but keeps the space inside the
  // text.
  json first = value("shot_caption_set", {{"shot_id", 1}, {"body", " \n 第一 行\t"}});
  EXPECT_EQ(first["body"], "第一 行");
  EXPECT_EQ(first["kind"], "caption");
  EXPECT_EQ(first["purpose"], "evidence");
  EXPECT_EQ(first["author"], "");
  EXPECT_EQ(first["createdMs"], first["updatedMs"]);
  // Setting a caption again rewrites the same row: id and createdMs survive, and updatedMs may
  // equal the old one when both calls fall in the same millisecond, hence GE.
  json second = value("shot_caption_set", {{"shot_id", 1}, {"body", "二"}});
  EXPECT_EQ(second["id"], first["id"]);
  EXPECT_EQ(second["createdMs"], first["createdMs"]);
  EXPECT_GE(second["updatedMs"], first["updatedMs"]);
  EXPECT_EQ(value("shot_caption_get", {{"shot_id", 1}}), second);

  // A body that is blank after trimming, here including the ideographic space U+3000, deletes the
  // caption and replies null. Doing it again with nothing left to delete succeeds too.
  EXPECT_EQ(value("shot_caption_set", {{"shot_id", 1}, {"body", " \u3000\t"}}), nullptr);
  EXPECT_EQ(value("shot_caption_get", {{"shot_id", 1}}), nullptr);
  EXPECT_EQ(value("shot_caption_set", {{"shot_id", 1}, {"body", ""}}), nullptr);
  // The shot is checked even when the blank body would leave nothing to store.
  EXPECT_EQ(call("shot_caption_set", {{"shot_id", 99}, {"body", ""}}),
            error("DB.SAVE_FAILED", "SHOT.NOT_FOUND|截图不存在：99"));
}

TEST_F(ShotNotes, OneNotePerPurpose) {
  // Without a purpose the note becomes internal, and the body is trimmed as for captions.
  json internal = value("shot_note_upsert", {{"note", {{"shotId", 1}, {"body", " 备忘 "}}}});
  EXPECT_EQ(internal["purpose"], "internal");
  EXPECT_EQ(internal["body"], "备忘");
  EXPECT_EQ(internal["createdMs"], internal["updatedMs"]);
  for (const char* purpose : {"evidence", "cross", "demo"})
    value("shot_note_upsert", {{"note", {{"shotId", 1}, {"body", purpose}, {"purpose", purpose}}}});
  // Without an id the row is found by shot and purpose, so this lands on the internal note from
  // above and keeps its id and createdMs. The author, unlike the body, is stored with its spaces.
  json again = value("shot_note_upsert", {{"note", {{"shotId", 1}, {"body", "新"}, {"author", " 张 "}}}});
  EXPECT_EQ(again["id"], internal["id"]);
  EXPECT_EQ(again["createdMs"], internal["createdMs"]);
  EXPECT_EQ(again["author"], " 张 ");
  EXPECT_EQ(value("shot_notes_list", {{"shot_id", 1}}).size(), 4u);

  // By id: the purpose and author are replaced, the note stays on its shot; a
  // purpose that another note of the shot has is refused by the database.
  json taken =
      call("shot_note_upsert", {{"note", {{"id", again["id"]}, {"shotId", 1}, {"body", "x"}, {"purpose", "demo"}}}});
  EXPECT_EQ(taken["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_NE(taken["error"]["detail"].get<std::string>().find("UNIQUE"), std::string::npos);
  // Frees the purpose demo on shot 1, so that the same change by id can now succeed.
  exec("DELETE FROM shot_notes WHERE purpose='demo'");
  json moved =
      value("shot_note_upsert", {{"note", {{"id", again["id"]}, {"shotId", 2}, {"body", "x"}, {"purpose", "demo"}}}});
  // The request named shot 2, but an update by id ignores shotId. The author was left out and is
  // therefore reset to empty, not kept.
  EXPECT_EQ(moved["shotId"], 1);
  EXPECT_EQ(moved["purpose"], "demo");
  EXPECT_EQ(moved["author"], "");
  // An omitted purpose also means internal on an update by id, so the note leaves demo again.
  EXPECT_EQ(value("shot_note_upsert", {{"note", {{"id", again["id"]}, {"shotId", 1}, {"body", "x"}}}})["purpose"],
            "internal");
}

TEST_F(ShotNotes, NoteFailures) {
  // This caption is the one row that must survive all the failures below, and its id serves as an
  // id that exists but does not belong to a note.
  const std::int64_t caption = value("shot_caption_set", {{"shot_id", 1}, {"body", "c"}})["id"];
  struct Case {
    json note;
    std::string detail;
  };
  // The first two cases fix the order of checks: with shot 99 and a blank body the body is
  // reported, and the missing shot appears once the body has text. Purposes must match exactly, so
  // neither a capital letter nor a leading space is forgiven. A caption's id is treated like an
  // unknown one.
  const std::vector<Case> cases = {
      {{{"shotId", 99}, {"body", " "}}, "NOTE.NOT_FOUND|备注内容不能为空"},
      {{{"shotId", 99}, {"body", "x"}}, "SHOT.NOT_FOUND|截图不存在：99"},
      {{{"shotId", 1}, {"body", "x"}, {"purpose", "Cross"}},
       "NOTE.BAD_PURPOSE|未知的备注去处：Cross（只允许 evidence/cross/demo/internal）"},
      {{{"shotId", 1}, {"body", "x"}, {"purpose", " demo"}},
       "NOTE.BAD_PURPOSE|未知的备注去处： demo（只允许 evidence/cross/demo/internal）"},
      {{{"id", caption}, {"shotId", 1}, {"body", "x"}}, "NOTE.NOT_FOUND|备注不存在：" + std::to_string(caption)},
      {{{"id", 98}, {"shotId", 1}, {"body", "x"}}, "NOTE.NOT_FOUND|备注不存在：98"},
  };
  for (const Case& c : cases) EXPECT_EQ(note(c.note), error("DB.SAVE_FAILED", c.detail)) << c.note.dump();
  EXPECT_EQ(value("shot_caption_get", {{"shot_id", 1}})["body"], "c");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shot_notes"), 1);
  // A missing required field is rejected while the arguments are read, so the error is a plain
  // string without code and detail.
  EXPECT_EQ(call("shot_note_upsert", {{"note", {{"body", "x"}}}})["error"],
            "invalid args `note` for command `shot_note_upsert`: missing field `shotId`");
}

TEST_F(ShotNotes, DeleteListAndProjectTexts) {
  const std::int64_t n = value("shot_note_upsert", {{"note", {{"shotId", 2}, {"body", "n2"}}}})["id"];
  const std::int64_t caption = value("shot_caption_set", {{"shot_id", 2}, {"body", "c2"}})["id"];
  value("shot_caption_set", {{"shot_id", 1}, {"body", "c1"}});
  value("shot_note_upsert", {{"note", {{"shotId", 3}, {"body", "n3"}, {"purpose", "cross"}}}});
  // Replaces clock times, which could be equal, by the ids, so that the order of rows within a
  // shot is predictable.
  exec("UPDATE shot_notes SET created_ms=id");
  // Shot 2's note was created before its caption and so precedes it. Shot 1 comes before shot 2
  // although its row is newer, so creation time counts only within a shot.
  EXPECT_EQ(value("shot_notes_all", {{"project_id", "p1"}}),
            (json{{{"shotId", 3}, {"kind", "note"}, {"purpose", "cross"}, {"body", "n3"}},
                  {{"shotId", 1}, {"kind", "caption"}, {"purpose", "evidence"}, {"body", "c1"}},
                  {{"shotId", 2}, {"kind", "note"}, {"purpose", "internal"}, {"body", "n2"}},
                  {{"shotId", 2}, {"kind", "caption"}, {"purpose", "evidence"}, {"body", "c2"}}}));
  EXPECT_EQ(value("shot_notes_all", {{"project_id", "none"}}), json::array());
  // Shot 2 has a note and a caption; the per-shot list leaves the caption out. An unknown shot
  // gives an empty list, not an error.
  EXPECT_EQ(value("shot_notes_list", {{"shot_id", 2}}).size(), 1u);
  EXPECT_EQ(value("shot_notes_list", {{"shot_id", 99}}), json::array());

  // Captions cannot be removed through the note command, and deleting a note twice fails the
  // second time.
  EXPECT_EQ(call("shot_note_delete", {{"note_id", caption}}),
            error("DB.SAVE_FAILED", "NOTE.NOT_FOUND|备注不存在：" + std::to_string(caption)));
  EXPECT_EQ(value("shot_note_delete", {{"note_id", n}}), nullptr);
  EXPECT_EQ(call("shot_note_delete", {{"note_id", n}}),
            error("DB.SAVE_FAILED", "NOTE.NOT_FOUND|备注不存在：" + std::to_string(n)));

  // Removing the shot's row takes its caption along. The two remaining texts are the caption of
  // shot 1 and the note of shot 3.
  exec("DELETE FROM shots WHERE id=2");
  EXPECT_EQ(value("shot_caption_get", {{"shot_id", 2}}), nullptr);
  EXPECT_EQ(value("shot_notes_all", {{"project_id", "p1"}}).size(), 2u);
}

// With the case closed, reading commands answer DB.READ_FAILED and writing ones DB.SAVE_FAILED,
// both with the same detail.
TEST_F(ShotNotes, NoOpenCase) {
  close_case();
  const std::string no_db = "没有打开的数据库，请先打开案件";
  EXPECT_EQ(call("shot_caption_get", {{"shot_id", 1}}), error("DB.READ_FAILED", no_db));
  EXPECT_EQ(call("shot_caption_set", {{"shot_id", 1}, {"body", "x"}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("shot_note_delete", {{"note_id", 1}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("shot_notes_all", {{"project_id", "p1"}}), error("DB.READ_FAILED", no_db));
}

}  // namespace
}  // namespace vellicor
