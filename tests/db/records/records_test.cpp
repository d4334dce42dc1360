/*
 * Checks how the records are read from JSON and written back, down to key order and the wording of
 * failures. Most checks are rows of a table: a row names a record type through round_trip, an
 * input and the expected answer, and the one RecordJson test runs it. The inputs come from shared
 * JSON texts and small builders that leave some fields out, so a row adds just what it is about.
 * Separate tests at the end cover what a round trip cannot show: non-finite numbers, key order of
 * a snapshot, records that are only written here, and lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "db/records/note_records.h"
#include "db/records/project_records.h"
#include "db/records/shot_records.h"
#include "db/records/video_records.h"

namespace vellicor {
namespace {

// Reads the text as a parsed JSON value into R and answers either the
// record written back as compact JSON, or "ERR " and the reading failure.
template <class R>
std::string round_trip(const std::string& text) {
  // Parsing comes first, so read_record sees a JSON value and not the text: a key repeated in the
  // input has by then come down to its last value. Text that is not JSON makes parse throw instead
  // of giving an "ERR " answer.
  auto read = read_record<R>(json::parse(text));
  if (!read.ok()) return "ERR " + read.error();
  return write_record(read.value()).dump();
}

// Holds the fields in the order in which they are written, so the same text serves as input and as
// expected answer.
const std::string kFile =
    R"({"id":7,"videoId":"v1","seqIndex":0,"fileName":"a.mp4","originFilepath":"/src/a.mp4",)"
    R"("inCaseFileName":"","sizeBytes":10,"hash":"","hashMs":null,"creationTime":"","modifiedMs":null,)"
    R"("fileCreatedMs":null,"location":"","embeddedLocation":"","duration":1.5,"bitrate":null,"width":1920,)"
    R"("height":1080,"codec":"h264","container":"mp4","suggestedProcessing":"","actualProcessing":"",)"
    R"("transcodedPath":"","transcodedMs":null,"createdMs":5})";

// Leaves out the nullable numbers, which are sizeBytes, hashMs, modifiedMs, fileCreatedMs,
// duration, bitrate, width, height and transcodedMs. The other fields are required, even where
// their text is empty. createdMs stands first, which shows that the order of the input does not
// matter.
const std::string kFileMinimal =
    R"({"createdMs":5,"id":7,"videoId":"v1","seqIndex":0,"fileName":"a.mp4","originFilepath":"/src/a.mp4",)"
    R"("inCaseFileName":"","hash":"","creationTime":"","location":"","embeddedLocation":"","codec":"",)"
    R"("container":"","suggestedProcessing":"","actualProcessing":"","transcodedPath":""})";

// Removes the first occurrence. The part must be there to the letter: otherwise find gives npos
// and erase throws std::out_of_range, so a case cannot quietly run on unchanged text.
std::string without(std::string text, const std::string& part) { return text.erase(text.find(part), part.size()); }

// Replaces the closing brace by a comma, the extra members and a new brace, so the object must end
// in "}" and have a member already. A key that is there already is repeated, not replaced: with
// "hash":5 the text holds hash twice, and the 5 counts.
std::string with(const std::string& object, const std::string& extra) {
  return object.substr(0, object.size() - 1) + "," + extra + "}";
}

// Leaves out kind, which then reads as "video"; a kind of null is refused, since the default
// stands in for a missing key only. position is given as the integer 2 and comes back as 2.0,
// because it is a floating-point field.
std::string video(const std::string& extra) {
  return R"({"id":"v1","projectId":"p1","sortSeq":1,"name":"n","meaning":"","aspectRatio":"16:9",)"
         R"("resolution":"","position":2,"done":false,"addedMs":3,"files":[])" +
         (extra.empty() ? std::string() : "," + extra) + "}";
}

// run is a plain function pointer, so rows for different record types, such as round_trip<Video>
// and round_trip<Shot>, fit in one table type. The label appears only in failure messages.
struct Case {
  const char* label;
  std::string (*run)(const std::string&);
  std::string input;
  std::string expected;
};

// Holds no state; it ties the suites below to the one test body, so a new record type needs rows
// but no new test.
class RecordJson : public ::testing::TestWithParam<Case> {};

// An expected text that begins with "{" or "ERR" is the whole answer; any
// other is a part the answer must contain.
TEST_P(RecordJson, ReadsAndWritesBack) {
  const Case& c = GetParam();
  const std::string got = c.run(c.input);
  // The whole-text comparison also fixes key order and number format; a part lets a row check one
  // field without spelling out the record.
  if (c.expected.starts_with("{") || c.expected.starts_with("ERR")) EXPECT_EQ(got, c.expected) << c.label;
  else EXPECT_NE(got.find(c.expected), std::string::npos) << c.label << ": " << got;
}

// The fields left out of kFileMinimal come back as null, at their place in the record's order, and
// createdMs moves to the end.
const std::string kMinimalFileOut =
    R"({"id":7,"videoId":"v1","seqIndex":0,"fileName":"a.mp4","originFilepath":"/src/a.mp4","inCaseFileName":"",)"
    R"("sizeBytes":null,"hash":"","hashMs":null,"creationTime":"","modifiedMs":null,"fileCreatedMs":null,)"
    R"("location":"","embeddedLocation":"","duration":null,"bitrate":null,"width":null,"height":null,"codec":"",)"
    R"("container":"","suggestedProcessing":"","actualProcessing":"","transcodedPath":"","transcodedMs":null,"createdMs":5})";

// An integer is taken for a float field but 1920.0 not for an integer one, and 9223372036854775808
// is one above the largest i64. A wrong type is reported before a missing field. The array form
// lists the 12 fields in written order: ["v1","p1"] reports length 3, not 2, because the missing
// third element, kind, takes its default and reading stops at sortSeq. Tests are named by index
// because GoogleTest names cannot hold the spaces of the labels.
INSTANTIATE_TEST_SUITE_P(
    Video, RecordJson,
    ::testing::Values(
        Case{"full file round-trips", round_trip<VideoFile>, kFile, kFile},
        Case{"nine nullable numbers left out", round_trip<VideoFile>, kFileMinimal, kMinimalFileOut},
        Case{"missing location", round_trip<VideoFile>,
             R"({"id":1,"videoId":"v","seqIndex":0,"fileName":"","originFilepath":"","inCaseFileName":"","hash":"",)"
             R"("creationTime":"","embeddedLocation":"","codec":"","container":"","suggestedProcessing":"",)"
             R"("actualProcessing":"","transcodedPath":"","createdMs":1})",
             "ERR missing field `location`"},
        Case{"missing id and hash names id", round_trip<VideoFile>, R"({"videoId":"v"})", "ERR missing field `id`"},
        Case{"float width", round_trip<VideoFile>, with(kFileMinimal, R"("width":1920.0)"),
             "ERR invalid type: floating point `1920.0`, expected i64"},
        Case{"integer duration is written as a number", round_trip<VideoFile>, with(kFileMinimal, R"("duration":12)"),
             "\"duration\":12.0"},
        Case{"smallest faulty key wins", round_trip<VideoFile>, with(kFileMinimal, R"("hash":5,"width":1.5)"),
             "ERR invalid type: integer `5`, expected a string"},
        Case{"type error before missing field", round_trip<VideoFile>, R"({"width":1.5})",
             "ERR invalid type: floating point `1.5`, expected i64"},
        Case{"size above i64", round_trip<VideoFile>, with(kFileMinimal, R"("sizeBytes":9223372036854775808)"),
             "ERR invalid value: integer `9223372036854775808`, expected i64"},
        Case{"not an object", round_trip<VideoFile>, R"("x")",
             "ERR invalid type: string \"x\", expected struct VideoFile"},
        Case{"kind defaults to video", round_trip<Video>, video(""),
             R"({"id":"v1","projectId":"p1","kind":"video","sortSeq":1,"name":"n","meaning":"","aspectRatio":"16:9",)"
             R"("resolution":"","position":2.0,"done":false,"addedMs":3,"files":[]})"},
        Case{"kind null fails", round_trip<Video>, video(R"("kind":null)"),
             "ERR invalid type: null, expected a string"},
        Case{"any kind text reads", round_trip<Video>, video(R"("kind":"clip")"), "clip"},
        Case{"unknown keys are ignored", round_trip<Video>, video(R"("path":{"x":[1]},"ID":"zz")"), "\"id\":\"v1\""},
        Case{"ID in capitals is not id", round_trip<Video>,
             R"({"ID":"v1","projectId":"p1","sortSeq":1,"name":"n","meaning":"","aspectRatio":"","resolution":"",)"
             R"("position":2,"done":false,"addedMs":3,"files":[]})",
             "ERR missing field `id`"},
        Case{"array form", round_trip<Video>, R"(["v1","p1","images",1,"n","","","",2.5,true,3,[]])",
             R"({"id":"v1","projectId":"p1","kind":"images","sortSeq":1,"name":"n","meaning":"","aspectRatio":"",)"
             R"("resolution":"","position":2.5,"done":true,"addedMs":3,"files":[]})"},
        Case{"short array", round_trip<Video>, R"(["v1","p1"])",
             "ERR invalid length 3, expected struct Video with 12 elements"},
        Case{"long array", round_trip<Video>, R"(["v1","p1","video",1,"n","","","",2.5,true,3,[],0])",
             "ERR invalid length 13, expected fewer elements in array"},
        Case{"repeated key counts with its last value", round_trip<Video>, video(R"("files":[1])"),
             "ERR invalid type: integer `1`, expected struct VideoFile"},
        Case{"repeated id keeps the last", round_trip<Video>, video(R"("id":"v2")"), "\"id\":\"v2\""},
        Case{"files not an array", round_trip<Video>,
             R"({"id":"v1","projectId":"p1","sortSeq":1,"name":"n","meaning":"","aspectRatio":"","resolution":"",)"
             R"("position":2,"done":false,"addedMs":3,"files":{}})",
             "ERR invalid type: map, expected a sequence"}),
    [](const auto& info) { return std::to_string(info.index); });

// Leaves out videos, which is required, so the row that passes adds it. setting is null but
// present: null is a valid value for it, while a missing key is an error. The keys of videoSort
// stand out of order on purpose, as they come back sorted, by before dir, while the record's own
// keys keep the field order.
std::string project(const std::string& extra) {
  return R"({"id":"p1","caseId":"case-1","name":"P","currentVideoId":"","workDir":"w","screenshotDir":"w/shots",)"
         R"("outDir":"w/out","scaleCounter":1,"videoSort":{"dir":1,"by":"manual"},"setting":null,"annotate":{},)"
         R"("dedup":[],"remark":"","createdMs":1,"updatedMs":2)" +
         (extra.empty() ? std::string() : "," + extra) + "}";
}

// Leaves out two fields that behave differently: without amount the read fails, without
// lastActiveProjectId it gives null. The copy flag is in the text already, so a row that adds it
// again tests the later value.
std::string case_info(const std::string& extra) {
  return R"({"id":"case-1","name":"案件","alias":"","caseNumber":"","caseNumber2":"","caseType":"","lawFirm":"",)"
         R"("lawyer":"","opposingParty":"","applicant":"","applicantRole":"","thirdParty":"","court":"",)"
         R"("status":"","openedAt":"","closedAt":"","remark":"","copyVideosToCase":false,"createdMs":1,"updatedMs":2)" +
         (extra.empty() ? std::string() : "," + extra) + "}";
}

// Leaves out the six nullable fields thumbRelPath, voiceRelPath, voiceMs, layout, wmFixed and
// wmApplied. The derived-looking fields videoName, videoId and logicalTime are present, and the
// row without videoName shows that it may not be missing.
std::string shot(const std::string& extra) {
  return R"({"id":0,"fileId":3,"relPath":"p/shots/raw/a@1.png","name":"a@1.png","timeSecs":1.25,"createdMs":1,)"
         R"("updatedMs":1,"featured":0,"focusPurpose":"","focusNote":"","videoName":"","videoId":"",)"
         R"("logicalTime":0)" +
         (extra.empty() ? std::string() : "," + extra) + "}";
}

// In a patch a missing key and a null both read as null, whereas an empty remark stays empty text,
// so clearing a field differs from not naming it. The id is ignored because a patch has no such
// field. As an array a patch must have its 11 elements: [null] fails at the second one, although
// the same fields may be missing from an object.
INSTANTIATE_TEST_SUITE_P(
    ProjectAndCase, RecordJson,
    ::testing::Values(
        Case{"project with sorted JSON values", round_trip<Project>, project(R"("videos":[])"),
             R"({"id":"p1","caseId":"case-1","name":"P","currentVideoId":"","workDir":"w","screenshotDir":"w/shots",)"
             R"("outDir":"w/out","scaleCounter":1,"videoSort":{"by":"manual","dir":1},"setting":null,"annotate":{},)"
             R"("dedup":[],"remark":"","createdMs":1,"updatedMs":2,"videos":[]})"},
        Case{"project without videos", round_trip<Project>, project(""), "ERR missing field `videos`"},
        Case{"project without setting", round_trip<Project>, without(project(R"("videos":[])"), R"("setting":null,)"),
             "ERR missing field `setting`"},
        Case{"patch keeps null, empties remark, ignores id", round_trip<ProjectPatch>,
             R"({"name":null,"remark":"","id":"x"})",
             R"({"name":null,"currentVideoId":null,"workDir":null,"screenshotDir":null,"outDir":null,)"
             R"("scaleCounter":null,"videoSort":null,"setting":null,"annotate":null,"dedup":null,"remark":""})"},
        Case{"patch scaleCounter 2.0", round_trip<ProjectPatch>, R"({"scaleCounter":2.0})",
             "ERR invalid type: floating point `2.0`, expected i64"},
        Case{"patch short array", round_trip<ProjectPatch>, R"([null])",
             "ERR invalid length 1, expected struct ProjectPatch with 11 elements"},
        Case{"case info without lastActiveProjectId", round_trip<CaseInfo>, case_info(R"("amount":"")"),
             R"("copyVideosToCase":false,"lastActiveProjectId":null,"createdMs":1)"},
        Case{"case info without amount", round_trip<CaseInfo>, case_info(""), "ERR missing field `amount`"},
        Case{"copy flag as 1", round_trip<CaseInfo>, case_info(R"("amount":"","copyVideosToCase":1)"),
             "ERR invalid type: integer `1`, expected a boolean"},
        Case{"case info not an object", round_trip<CaseInfo>, "3",
             "ERR invalid type: integer `3`, expected struct CaseInfo"}),
    [](const auto& info) { return std::to_string(info.index); });

// x and y are missing and read as null; scale, rotation and opacity are integers here and come
// back as 1.0, 0.0 and 1.0, while fontSize stays 28. createdMs must remain the last member, since
// a row below cuts the text off there, and the list test uses this text as its valid element.
const std::string kWatermark =
    R"({"id":0,"caseId":"case-1","label":"L","template":"{律所}","enabled":true,"position":"bottom-right",)"
    R"("scale":1,"rotation":0,"fontSize":28,"fontEffect":null,"opacity":1,"bgEnabled":false,"sortSeq":0,"createdMs":9})";

// An override needs projectId, watermarkId and updatedMs; its other fields read as null, whether
// left out or, like fontEffect, given as null. The template array has 15 elements, one too many,
// and the failure reports the length that was given.
INSTANTIATE_TEST_SUITE_P(
    NotesAndWatermarks, RecordJson,
    ::testing::Values(
        Case{"note without id", round_trip<CaseNote>,
             R"({"caseId":"c","noteDate":"2024-01-02","author":"","content":"x","createdMs":0,"updatedMs":0})",
             "ERR missing field `id`"},
        Case{"note array form too short", round_trip<CaseNote>, R"([0,"c"])",
             "ERR invalid length 2, expected struct CaseNote with 7 elements"},
        Case{"watermark without x and y", round_trip<Watermark>, kWatermark,
             R"({"id":0,"caseId":"case-1","label":"L","template":"{律所}","enabled":true,"position":"bottom-right",)"
             R"("x":null,"y":null,"scale":1.0,"rotation":0.0,"fontSize":28,"fontEffect":null,"opacity":1.0,)"
             R"("bgEnabled":false,"sortSeq":0,"createdMs":9})"},
        Case{"watermark without createdMs", round_trip<Watermark>,
             kWatermark.substr(0, kWatermark.find(R"(,"createdMs")")) + "}", "ERR missing field `createdMs`"},
        Case{"override with only its keys", round_trip<ProjectWatermark>,
             R"({"projectId":"p1","watermarkId":4,"updatedMs":5,"fontEffect":null})",
             R"({"projectId":"p1","watermarkId":4,"visible":null,"position":null,"x":null,"y":null,"scale":null,)"
             R"("rotation":null,"fontSize":null,"fontEffect":null,"opacity":null,"bgEnabled":null,"updatedMs":5})"},
        Case{"template array too long", round_trip<WatermarkTemplate>,
             R"([1,"p","l","t","bottom-left",null,null,1,0,24,{},1,0,0,"x"])",
             "ERR invalid length 15, expected fewer elements in array"}),
    [](const auto& info) { return std::to_string(info.index); });

// Numbers and booleans are not converted into each other: featured takes no true, just as the copy
// flag of a case takes no 1. In the array form of a note input the null holds the place of id, so
// [null,2] gets as far as shotId and fails at body, the third element.
INSTANTIATE_TEST_SUITE_P(
    Shots, RecordJson,
    ::testing::Values(
        Case{"new shot with the optional fields left out", round_trip<Shot>, shot(""),
             R"({"id":0,"fileId":3,"relPath":"p/shots/raw/a@1.png","thumbRelPath":null,"name":"a@1.png",)"
             R"("timeSecs":1.25,"voiceRelPath":null,"voiceMs":null,"layout":null,"wmFixed":null,"wmApplied":null,)"
             R"("createdMs":1,"updatedMs":1,"featured":0,"focusPurpose":"","focusNote":"","videoName":"",)"
             R"("videoId":"","logicalTime":0.0})"},
        Case{"shot without videoName", round_trip<Shot>, without(shot(""), R"("videoName":"",)"),
             "ERR missing field `videoName`"},
        Case{"featured as boolean", round_trip<Shot>, shot(R"("featured":true)"),
             "ERR invalid type: boolean `true`, expected i64"},
        Case{"note input with shotId and body", round_trip<ShotNoteInput>, R"({"shotId":2,"body":"b"})",
             R"({"id":null,"shotId":2,"body":"b","purpose":null,"author":null})"},
        Case{"note input without body", round_trip<ShotNoteInput>, R"({"shotId":2})", "ERR missing field `body`"},
        Case{"note input array too short", round_trip<ShotNoteInput>, R"([null,2])",
             "ERR invalid length 2, expected struct ShotNoteInput with 5 elements"}),
    [](const auto& info) { return std::to_string(info.index); });

// JSON has no form for NaN, so it is written as null. position does not accept null when read,
// which means that a record holding such a number is written without an error but cannot be read
// back.
TEST(RecordWriting, NonFiniteNumbersAreNull) {
  Video v;
  v.position = std::nan("");
  const std::string text = write_record(v).dump();
  EXPECT_NE(text.find(R"("position":null)"), std::string::npos) << text;
  EXPECT_FALSE(read_record<Video>(json::parse(text)).ok());
}

TEST(RecordWriting, EmptySnapshotHasEverySixKeys) {
  CaseSnapshot snapshot;
  snapshot.case_info.id = "case-1";
  // The json object keeps its keys in the order of insertion, so the loop collects them as they
  // were written, and comparing vectors checks the order along with the names.
  const json out = write_record(snapshot);
  std::vector<std::string> keys;
  for (auto it = out.begin(); it != out.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"case", "projects", "watermarks", "projectWatermarks", "watermarkTemplates",
                                            "notes"}));
  // An empty list is written as [] and an unset optional as null; neither key is left out, so a
  // reader finds the same keys whatever the case holds.
  EXPECT_EQ(out["notes"].dump(), "[]");
  EXPECT_EQ(out["case"]["lastActiveProjectId"], nullptr);
}

TEST(RecordWriting, WriteOnlyRecords) {
  EXPECT_EQ(write_record(ShotTagSet{4, {}, std::nullopt}).dump(), R"({"shotId":4,"tagIds":[],"primaryTagId":null})");
  TagWithCount tag;
  tag.id = 1;
  tag.name = "证据";
  tag.shot_count = 3;
  EXPECT_EQ(write_record(tag).dump(),
            R"({"id":1,"name":"证据","nameLong":"","color":"","shortcut":null,"sortOrder":0,"createdMs":0,)"
            R"("updatedMs":0,"shotCount":3})");
}

// An empty array is a valid, empty list, while an object is refused even when it has no members.
// One faulty element fails the whole list: the good watermark before {} is not returned, and the
// error is that of the element alone, without its position.
TEST(RecordLists, ReadElementByElement) {
  EXPECT_TRUE(read_record_list<Watermark>(json::array())->empty());
  auto not_array = read_record_list<Watermark>(json::object());
  ASSERT_FALSE(not_array.ok());
  EXPECT_EQ(not_array.error(), "invalid type: map, expected a sequence");
  auto bad = read_record_list<Watermark>(json::parse("[" + kWatermark + ",{}]"));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "missing field `id`");
}

}  // namespace
}  // namespace vellicor
