/*
 * Tests the reading side of the shots: the lists by project and by video, the count, the search
 * and the details of a shot's source. Four shots with chosen times and change dates make the
 * orders tell apart: the lists follow the position within the whole video, the search puts the
 * latest change first. The replies are compared by their ids, and in one test by their exact text,
 * so a change of field order or number format is caught as well.
 */
#include "db/repo/shots/shot_query_repo.h"
#include "shot_command_fixture.h"

namespace vellicor {
namespace {

using testing::ShotCommandTest;

// Reduces a reply to its ids in the order received, so that a comparison also checks the sorting.
std::vector<std::int64_t> ids(const json& shots) {
  std::vector<std::int64_t> out;
  for (const json& s : shots) out.push_back(s["id"].get<std::int64_t>());
  return out;
}

class ShotLists : public ShotCommandTest {
 protected:
  // The ids run against the time order, so sorting by id would fail. The names hold the wildcards
  // % and _ for the search, and shot 4 lies in the other project with a name that would match
  // "evidence".
  ShotLists() {
    add_shot(1, 2, "p1/c.png", 1, "Evidence 50%", 10);
    add_shot(2, 1, "p1/b.png", 7, "axb", 30);
    add_shot(3, 1, "p1/a.png", 2, "a_b 50", 20);
    add_shot(4, 3, "p2/d.png", 0, "evidence", 40);
  }
};

TEST_F(ShotLists, ProjectAndVideoListsAndTheCount) {
  json project = value("shots_list", {{"project_id", "p1"}});
  EXPECT_EQ(ids(project), (std::vector<std::int64_t>{3, 2, 1}));
  // Shot 1 lies at 1 s in the second file, and the first file lasts 10 s, so its position in the
  // video is 10 + 1 = 11.
  EXPECT_EQ(project[2]["logicalTime"], 11.0);
  EXPECT_EQ(ids(value("shots_list_video", {{"video_id", "v1"}})), (std::vector<std::int64_t>{3, 2, 1}));
  EXPECT_EQ(value("shots_list", {{"project_id", "none"}}), json::array());
  EXPECT_EQ(value("shots_count", {{"project_id", "p1"}}), 3);
  EXPECT_EQ(value("shots_count", {{"project_id", "none"}}), 0);
}

// The outer % signs are the pattern's own; those from the text get a backslash, so "50%" becomes
// %50\%%. A backslash in the text is doubled, or it would escape the character after it.
TEST(LikeContainsPattern, EscapesTheWildcardsAndTheEscapeCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abc", "%abc%"}, {"50%", "%50\\%%"}, {"a_b", "%a\\_b%"}, {"a\\b", "%a\\\\b%"}, {"证据", "%证据%"}};
  for (const auto& [text, want] : cases) EXPECT_EQ(like_contains_pattern(text), want) << text;
}

TEST_F(ShotLists, SearchMatchesOnlyTheTextItself) {
  // Shot 2 has no "evidence" in its name and is found by its notes alone. Two of them match, yet
  // it must appear once.
  exec(
      "INSERT INTO shot_notes (shot_id,kind,purpose,body,created_ms,updated_ms) VALUES "
      "(2,'caption','evidence','The EVIDENCE here',1,1),(2,'note','cross','evidence again',1,1),"
      "(2,'note','demo','back\\slash',1,1)");
  struct Case {
    std::string query;
    std::vector<std::int64_t> want;
  };
  const std::vector<Case> cases = {
      {"evidence", {2, 1}},  // name or any note, ASCII case ignored, newest first, each once
      {"  \t evidence\n", {2, 1}},
      {"50%", {1}},  // not "a_b 50"
      {"a_b", {3}},  // not "axb"
      {"back\\slash", {2}},
      {"\\", {2}},
      {"nothing", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ids(value("shot_search", {{"project_id", "p1"}, {"query", c.query}})), c.want) << c.query;
  // A blank query gives the full list in the list's own order. The ideographic and the no-break
  // space count as blank too.
  for (const std::string blank : {"", " \t\n", "\u3000\u00a0"})
    EXPECT_EQ(value("shot_search", {{"project_id", "p1"}, {"query", blank}}),
              value("shots_list", {{"project_id", "p1"}}));
}

TEST_F(ShotLists, SourceInfo) {
  // With no in-case name, fileName falls back to the full origin path.
  exec("UPDATE video_files SET in_case_file_name='', origin_filepath='/src/c.mp4', width=1920, height=1080 WHERE id=3");
  EXPECT_EQ(value("shot_source_info", {{"shot_id", 4}}), (json{{"shotId", 4},
                                                               {"videoName", ""},
                                                               {"fileName", "/src/c.mp4"},
                                                               {"timeSecs", 0.0},
                                                               {"hash", "h3"},
                                                               {"duration", nullptr},
                                                               {"width", 1920},
                                                               {"height", 1080}}));
  // The list replaces an empty video name with the file name, while the source info above returns
  // it empty.
  EXPECT_EQ(value("shots_list", {{"project_id", "p2"}})[0]["videoName"], "c.mp4");
  exec("UPDATE video_files SET in_case_file_name='b-copy.mp4' WHERE id=2");
  json info = value("shot_source_info", {{"shot_id", 1}});
  // Once there is an in-case name, it is the one reported.
  EXPECT_EQ(info["fileName"], "b-copy.mp4");
  EXPECT_EQ(info["videoName"], "V");
  // An unknown shot is answered with null and not with an error.
  EXPECT_EQ(value("shot_source_info", {{"shot_id", 99}}), nullptr);
  // A width that is not a whole number makes the read fail; it is not rounded.
  exec("UPDATE video_files SET width=1.5 WHERE id=3");
  EXPECT_EQ(call("shot_source_info", {{"shot_id", 4}})["error"]["code"], "DB.READ_FAILED");
}

// The exact reply text of the two lists over shots holding every kind of
// field: JSON values with unsorted keys, absent values, text that needs
// escaping, a file after another one of the same video.
TEST_F(ShotLists, ReplyTextIsPinned) {
  // The layout is stored with z before a and the watermark with t before a. The expected text has
  // them sorted, since the reply is built from parsed JSON and not from the stored text.
  exec(
      "UPDATE shots SET thumb_rel_path='p1/t/b.jpg', voice_rel_path='p1/v.m4a', voice_ms=1500, "
      "layout='{\"z\":1,\"a\":{\"y\":[1,2.5,\"证\"],\"b\":null}}', wm_fixed='{\"t\":\"W\",\"a\":0.25}', "
      "wm_applied='[]', featured=1, focus_purpose='evidence', focus_note='门口 \"quoted\"\n\tline', "
      "name='名称 \\ slash' WHERE id=2");
  // Gives a fraction in both time fields: 0.1 in the file and 10 + 0.1 = 10.1 in the whole video.
  exec("UPDATE shots SET time_secs=0.1 WHERE id=1");
  // With the name empty, each shot shows the name of its own file: a.mp4 for shots 3 and 2, b.mp4
  // for shot 1.
  exec("UPDATE videos SET name='' WHERE id='v1'");
  // The pieces are joined into one text and break in the middle of words, so an edit near a break
  // has to look at both sides.
  const std::string want_project =
      R"([{"id":3,"fileId":1,"relPath":"p1/a.png","thumbRelPath":null,"name":"a_b 50","timeSecs":2.0,"voiceRe)"
      R"(lPath":null,"voiceMs":null,"layout":null,"wmFixed":null,"wmApplied":null,"createdMs":1,"updatedMs":2)"
      R"(0,"featured":0,"focusPurpose":"","focusNote":"","videoName":"a.mp4","videoId":"v1","logicalTime":2.0)"
      R"(},{"id":2,"fileId":1,"relPath":"p1/b.png","thumbRelPath":"p1/t/b.jpg","name":"名称 \\ slash","timeSecs)"
      R"(":7.0,"voiceRelPath":"p1/v.m4a","voiceMs":1500,"layout":{"a":{"b":null,"y":[1,2.5,"证"]},"z":1},"wmFi)"
      R"(xed":{"a":0.25,"t":"W"},"wmApplied":[],"createdMs":1,"updatedMs":30,"featured":1,"focusPurpose":"evi)"
      R"(dence","focusNote":"门口 \"quoted\"\n\tline","videoName":"a.mp4","videoId":"v1","logicalTime":7.0},{"i)"
      R"(d":1,"fileId":2,"relPath":"p1/c.png","thumbRelPath":null,"name":"Evidence 50%","timeSecs":0.1,"voice)"
      R"(RelPath":null,"voiceMs":null,"layout":null,"wmFixed":null,"wmApplied":null,"createdMs":1,"updatedMs")"
      R"(:10,"featured":0,"focusPurpose":"","focusNote":"","videoName":"b.mp4","videoId":"v1","logicalTime":1)"
      R"(0.1}])";
  // The same text as for the project, because all the shots of p1 belong to v1.
  const std::string want_video =
      R"([{"id":3,"fileId":1,"relPath":"p1/a.png","thumbRelPath":null,"name":"a_b 50","timeSecs":2.0,"voiceRe)"
      R"(lPath":null,"voiceMs":null,"layout":null,"wmFixed":null,"wmApplied":null,"createdMs":1,"updatedMs":2)"
      R"(0,"featured":0,"focusPurpose":"","focusNote":"","videoName":"a.mp4","videoId":"v1","logicalTime":2.0)"
      R"(},{"id":2,"fileId":1,"relPath":"p1/b.png","thumbRelPath":"p1/t/b.jpg","name":"名称 \\ slash","timeSecs)"
      R"(":7.0,"voiceRelPath":"p1/v.m4a","voiceMs":1500,"layout":{"a":{"b":null,"y":[1,2.5,"证"]},"z":1},"wmFi)"
      R"(xed":{"a":0.25,"t":"W"},"wmApplied":[],"createdMs":1,"updatedMs":30,"featured":1,"focusPurpose":"evi)"
      R"(dence","focusNote":"门口 \"quoted\"\n\tline","videoName":"a.mp4","videoId":"v1","logicalTime":7.0},{"i)"
      R"(d":1,"fileId":2,"relPath":"p1/c.png","thumbRelPath":null,"name":"Evidence 50%","timeSecs":0.1,"voice)"
      R"(RelPath":null,"voiceMs":null,"layout":null,"wmFixed":null,"wmApplied":null,"createdMs":1,"updatedMs")"
      R"(:10,"featured":0,"focusPurpose":"","focusNote":"","videoName":"b.mp4","videoId":"v1","logicalTime":1)"
      R"(0.1}])";
  // Comparing the dumped text also pins the order of the keys and 2.0 against 2, which comparing
  // JSON values would let through.
  EXPECT_EQ(value("shots_list", {{"project_id", "p1"}}).dump(), want_project);
  EXPECT_EQ(value("shots_list_video", {{"video_id", "v1"}}).dump(), want_video);
}

TEST_F(ShotLists, NoOpenCase) {
  close_case();
  const std::string no_db = "没有打开的数据库，请先打开案件";
  // The lists and the search report DB.SAVE_FAILED although they only read; the count and the
  // source info use DB.READ_FAILED. Callers see these codes, so they are pinned as they are.
  EXPECT_EQ(call("shots_list", {{"project_id", "p1"}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("shots_list_video", {{"video_id", "v1"}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("shot_search", {{"project_id", "p1"}, {"query", "x"}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("shots_count", {{"project_id", "p1"}}), error("DB.READ_FAILED", no_db));
  EXPECT_EQ(call("shot_source_info", {{"shot_id", 1}}), error("DB.READ_FAILED", no_db));
}

}  // namespace
}  // namespace vellicor
