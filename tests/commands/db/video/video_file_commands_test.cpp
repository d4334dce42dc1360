/*
 * Covers the commands that change or look up one file row of a video: field patches, the
 * transcoded path, a whole-record overwrite, relocation and search by path. VideoFiles stores one
 * file with known media facts, and the tests change it and compare the answered record with those
 * facts. Rows are addressed by video id and sequence index in some commands and by row id in
 * others. Tests that need a closed case, or files of their own, use the base fixture instead.
 */
#include <gmock/gmock.h>

#include "commands/db/video/video_fixture.h"

namespace vellicor::testing {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

class VideoFiles : public VideoCommands {
 protected:
  void SetUp() override {
    open_case();
    add_video("v", json::array({file_json(0, "a.mp4",
                                          {{"hash", "h0"},
                                           {"width", 640},
                                           {"duration", 3.5},
                                           {"codec", "h264"},
                                           {"inCaseFileName", "a.mp4"},
                                           {"createdMs", 11}})}));
  }
  json set(json patch) { return call("video_file_set", {{"video_id", "v"}, {"seq_index", 0}, {"patch", patch}}); }
  // Reads the record by sending an empty patch, which changes nothing and answers the row as
  // stored.
  json stored() { return value("video_file_set", {{"video_id", "v"}, {"seq_index", 0}, {"patch", json::object()}}); }
};

TEST_F(VideoFiles, SetWritesOnlyTheFieldsThePatchCarries) {
  const json before = stored();
  EXPECT_EQ(before["hash"], "h0");
  // A null counts as absent, and the file name, the sequence index and unknown keys are ignored,
  // so each of these patches leaves the record as it was.
  for (const json& nothing : {json::object(), json{{"hash", nullptr}, {"width", nullptr}},
                              json{{"fileName", "x"}, {"seqIndex", 4}, {"other", 1}}})
    EXPECT_EQ(set(nothing), (json{{"ok", true}, {"value", before}})) << nothing.dump();

  // An empty string is a value, unlike null, so it clears the hash. The whole number 12 is
  // accepted for duration and comes back as a float.
  json after = set({{"hash", ""}, {"hashMs", 99}, {"duration", 12}, {"transcodedMs", 5}, {"unknown", true}})["value"];
  EXPECT_EQ(after["hash"], "");
  EXPECT_EQ(after["hashMs"], 99);
  EXPECT_EQ(after["duration"], 12.0);
  EXPECT_TRUE(after["duration"].is_number_float());
  EXPECT_EQ(after["transcodedMs"], 5);
  EXPECT_EQ(after["width"], 640);
  EXPECT_EQ(after["fileName"], "a.mp4");
  EXPECT_EQ(after["createdMs"], 11);
}

TEST_F(VideoFiles, SetRefusesMistypedFieldsAndReportsAMissingFile) {
  // A float is refused for an integer field even when it is whole. The text is matched at both
  // ends, which leaves the printed form of the number open.
  const std::string refused = set({{"width", 1920.0}})["error"];
  EXPECT_THAT(refused, StartsWith("invalid args `patch` for command `video_file_set`: invalid type: floating point"));
  EXPECT_THAT(refused, EndsWith("expected i64"));
  EXPECT_EQ(set("x")["error"],
            "invalid args `patch` for command `video_file_set`: invalid type: string \"x\", expected struct "
            "VideoFilePatch");
  // An empty patch fails on a missing row too, so a call that would write nothing still tells
  // whether the file exists.
  for (const json& patch : {json::object(), json{{"hash", "h"}}})
    EXPECT_EQ(call("video_file_set", {{"video_id", "v"}, {"seq_index", 9}, {"patch", patch}}),
              error("DB.SAVE_FAILED", "视频文件不存在 video_id=v seq_index=9"));
}

TEST_F(VideoFiles, SetTranscodedStoresThePathAndClearsAMissingTime) {
  json first = value("video_file_set_transcoded",
                     {{"video_id", "v"}, {"seq_index", 0}, {"transcoded_path", "/cache/a.mp4"}, {"transcoded_ms", 77}});
  EXPECT_EQ(first["transcodedPath"], "/cache/a.mp4");
  EXPECT_EQ(first["transcodedMs"], 77);
  // Here a null time is written and clears the earlier 77, whereas video_file_set would skip it.
  json second = value("video_file_set_transcoded",
                      {{"video_id", "v"}, {"seq_index", 0}, {"transcoded_path", ""}, {"transcoded_ms", nullptr}});
  EXPECT_EQ(second["transcodedPath"], "");
  EXPECT_EQ(second["transcodedMs"], nullptr);
  // The transcoded_ms key is left out, and the call still gets as far as looking for the row, so
  // the argument is optional.
  EXPECT_EQ(call("video_file_set_transcoded", {{"video_id", "w"}, {"seq_index", 0}, {"transcoded_path", ""}}),
            error("DB.SAVE_FAILED", "视频文件不存在 video_id=w seq_index=0"));
}

TEST_F(VideoFiles, PatchOverwritesTheDataColumnsOfTheRowById) {
  const std::int64_t id = file_id("v", 0);
  // The id, video, sequence index and creation time in this record all differ from the row's, to
  // show that the row keeps its own. Width and duration are not given, so the stored 640 and 3.5
  // become null instead of surviving as they would in video_file_set.
  json record = file_json(7, "b.mov", {{"id", 555}, {"videoId", "other"}, {"createdMs", 1}, {"codec", "hevc"}});
  json patched = value("video_file_patch", {{"file_id", id}, {"patch", record}});
  EXPECT_EQ(patched["id"], id);
  EXPECT_EQ(patched["videoId"], "v");
  EXPECT_EQ(patched["seqIndex"], 0);
  EXPECT_EQ(patched["createdMs"], 11);
  EXPECT_EQ(patched["fileName"], "b.mov");
  EXPECT_EQ(patched["codec"], "hevc");
  EXPECT_EQ(patched["width"], nullptr);
  EXPECT_EQ(patched["duration"], nullptr);
  EXPECT_EQ(patched["inCaseFileName"], "");

  EXPECT_EQ(call("video_file_patch", {{"file_id", 999}, {"patch", record}}),
            error("DB.SAVE_FAILED", "视频文件 999 不存在"));
  // The overwrite needs a complete record: a missing required key is refused, not read as
  // unchanged.
  record.erase("hash");
  EXPECT_EQ(call("video_file_patch", {{"file_id", id}, {"patch", record}})["error"],
            "invalid args `patch` for command `video_file_patch`: missing field `hash`");
}

TEST_F(VideoCommands, FileCommandsNeedAnOpenCase) {
  const std::string closed = "没有打开的数据库，请先打开案件";
  EXPECT_EQ(call("video_file_set", {{"video_id", "v"}, {"seq_index", 0}, {"patch", json::object()}}),
            error("DB.SAVE_FAILED", closed));
  EXPECT_EQ(call("video_file_set_transcoded", {{"video_id", "v"}, {"seq_index", 0}, {"transcoded_path", ""}}),
            error("DB.SAVE_FAILED", closed));
  // The record is complete so that the argument check passes and the closed case is what makes the
  // call fail.
  EXPECT_EQ(call("video_file_patch", {{"file_id", 1}, {"patch", file_json(0, "a")}}), error("DB.SAVE_FAILED", closed));
}

// Arguments for relocating a file of video v. The hash and size are made up, and the optional
// creation and modification times are left out for a test to add.
json relocate_args(const std::string& path, std::int64_t seq_index = 0) {
  return {{"video_id", "v"}, {"seq_index", seq_index}, {"new_path", path}, {"new_hash", "nh"}, {"new_size_bytes", 321}};
}

TEST_F(VideoCommands, RelocateRefusesAPathThatIsNoFileBeforeLookingAtTheCase) {
  touch(root_ / "real.mp4");
  fs::create_directories(root_ / "dir");
  // The link's target is not created, so the link exists but leads to no file and must be refused
  // like a missing path.
  fs::create_symlink(root_ / "missing.mp4", root_ / "broken.mp4");
  for (const fs::path& p : {root_ / "dir", root_ / "missing.mp4", root_ / "broken.mp4"})
    EXPECT_EQ(call("video_file_relocate", relocate_args(p.string())),
              error("DB.SAVE_FAILED", "新路径不是文件: " + p.string()));
  // A real file passes the path check, so the same call now fails on the closed case. This shows
  // the order of the two checks.
  EXPECT_EQ(call("video_file_relocate", relocate_args((root_ / "real.mp4").string())),
            error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件"));
}

TEST_F(VideoFiles, RelocatePointsTheRowAtTheNewFileAsAnExternalSource) {
  // This is the in-case copy the row points at before the move. Relocating clears the row's
  // in-case name but must leave the copy on disk.
  touch(fs::path(case_dir_) / "videos/a.mp4");
  touch(root_ / "new/clip.MP4");
  fs::create_symlink(root_ / "new/clip.MP4", root_ / "new/link.mp4");
  // Taken before the call as a lower bound, since the command stamps the hash time itself.
  const std::int64_t before = static_cast<std::int64_t>(now_ms());

  json moved = value("video_file_relocate", relocate_args((root_ / "new/clip.MP4").string()));
  EXPECT_EQ(moved["fileName"], "clip.MP4");
  EXPECT_EQ(moved["originFilepath"], (root_ / "new/clip.MP4").string());
  EXPECT_EQ(moved["inCaseFileName"], "");
  EXPECT_EQ(moved["hash"], "nh");
  // Hash and size come from the arguments: the file on disk holds one byte, yet 321 is stored.
  // Duration, width and codec are not passed and keep their old values.
  EXPECT_EQ(moved["sizeBytes"], 321);
  EXPECT_GE(moved["hashMs"].get<std::int64_t>(), before);
  EXPECT_EQ(moved["fileCreatedMs"], nullptr);
  EXPECT_EQ(moved["modifiedMs"], nullptr);
  EXPECT_EQ(moved["duration"], 3.5);
  EXPECT_EQ(moved["width"], 640);
  EXPECT_EQ(moved["codec"], "h264");
  EXPECT_EQ(moved["createdMs"], 11);
  EXPECT_TRUE(fs::exists(fs::path(case_dir_) / "videos/a.mp4"));

  // A link to a file is accepted and not resolved: the row takes the link's own name, link.mp4,
  // and not clip.MP4.
  json args = relocate_args((root_ / "new/link.mp4").string());
  args["new_created_ms"] = 5;
  args["new_modified_ms"] = 6;
  json linked = value("video_file_relocate", args);
  EXPECT_EQ(linked["fileName"], "link.mp4");
  EXPECT_EQ(linked["fileCreatedMs"], 5);
  EXPECT_EQ(linked["modifiedMs"], 6);

  EXPECT_EQ(call("video_file_relocate", relocate_args((root_ / "new/clip.MP4").string(), 3)),
            error("DB.SAVE_FAILED", "视频文件不存在 video_id=v seq_index=3"));
}

TEST_F(VideoCommands, IdByPathMatchesTheEffectivePath) {
  open_case();
  add_video("v", json::array({file_json(0, "a.mp4", {{"originFilepath", "/src/a.mp4"}}),
                              file_json(1, "b.mp4", {{"originFilepath", "C:\\src\\b.mp4"}})}));
  const std::int64_t a = file_id("v", 0);
  const std::int64_t b = file_id("v", 1);
  struct Case {
    std::string path;
    json id;
  };
  // Slashes and backslashes count as equal, but letter case, a trailing slash and a dot segment do
  // not get evened out. A path that matches nothing answers null and is not an error.
  const Case cases[] = {
      {"/src/a.mp4", a},        {"\\src\\a.mp4", a},       {"C:/src/b.mp4", b},        {"/SRC/a.mp4", nullptr},
      {"/src/a.mp4/", nullptr}, {"/src/./a.mp4", nullptr}, {"/src/none.mp4", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(call("video_file_id_by_path", {{"path", c.path}}), (json{{"ok", true}, {"value", c.id}})) << c.path;
}

TEST_F(VideoCommands, IdByPathUsesTheInCaseCopyWhenTheCaseCopiesVideos) {
  open_case(true);
  add_video("v", json::array({file_json(0, "a.mp4", {{"inCaseFileName", "clip.mp4"}}),
                              file_json(1, "b.mp4", {{"originFilepath", "/src/b.mp4"}}),
                              file_json(2, "c.mp4", {{"inCaseFileName", " "}})}));
  // The file of w has the same in-case path as the first file of v. The lookup answers the one
  // from v, which was stored first.
  add_video("w", json::array({file_json(0, "a.mp4", {{"inCaseFileName", "clip.mp4"}})}));
  const std::int64_t a = file_id("v", 0);
  auto id_of = [&](const std::string& path) { return value("video_file_id_by_path", {{"path", path}}); };

  EXPECT_EQ(id_of(case_dir_ + "/videos/clip.mp4"), a);
  // Once a file has an in-case name in a copying case, its origin no longer finds it. The file
  // with an empty in-case name is still found by its origin.
  EXPECT_EQ(id_of("/src/a.mp4"), nullptr);
  EXPECT_EQ(id_of("/src/b.mp4"), file_id("v", 1));
  // A name of one space is not treated as empty here, so the effective path ends in that space.
  EXPECT_EQ(id_of(case_dir_ + "/videos/ "), file_id("v", 2));

  // The folder 原始视频 is used while it exists and videos does not. As soon as videos is created, it
  // takes precedence again although both are there.
  fs::create_directories(fs::path(case_dir_) / "原始视频");
  EXPECT_EQ(id_of(case_dir_ + "/原始视频/clip.mp4"), a);
  EXPECT_EQ(id_of(case_dir_ + "/videos/clip.mp4"), nullptr);
  fs::create_directories(fs::path(case_dir_) / "videos");
  EXPECT_EQ(id_of(case_dir_ + "/videos/clip.mp4"), a);

  // Without a profile the case counts as one that does not copy, so the origin matches again.
  // Foreign keys are off so that the video rows outlive the delete.
  exec("PRAGMA foreign_keys=OFF; DELETE FROM case_info; PRAGMA foreign_keys=ON;");
  EXPECT_EQ(id_of("/src/a.mp4"), a);
}

TEST_F(VideoCommands, IdByPathNeedsAnOpenCase) {
  // The lookup builds paths from the case folder, and its error names the missing folder where the
  // other file commands name the missing database.
  EXPECT_EQ(call("video_file_id_by_path", {{"path", "/x"}}), error("DB.SAVE_FAILED", "案件目录未记录，请先打开案件"));
}

}  // namespace
}  // namespace vellicor::testing
