/*
 * Checks which source files list_case_videos reports for a case folder, and how it reports
 * failure. Videos are stored through the open case, small files are put on disk, and the reply is
 * compared with path and name pairs. The copy flag of the case profile decides between the in-case
 * copy and the origin. Errors come back as plain text, not as an object with a code.
 */
#include "commands/db/video/video_fixture.h"

namespace vellicor::testing {
namespace {

// list_case_videos on the fixture's case folder, which stays open in the
// application (the command reads it on a connection of its own).
class CaseVideoList : public VideoCommands {
 protected:
  json list(const std::string& dir) { return call("list_case_videos", {{"case_dir", dir}}); }
  json entry(const fs::path& path) { return {{"srcPath", path.string()}, {"name", path.filename().string()}}; }
};

TEST_F(CaseVideoList, ACaseThatCopiesListsPresentCopiesElseOrigins) {
  open_case(true);
  const fs::path c(case_dir_);
  touch(c / "videos/a.mp4");
  touch(root_ / "src/a.mp4");
  touch(root_ / "src/c.mp4");
  fs::create_directories(root_ / "src/dir.mp4");
  // Files 1 and 2 share the origin src/c.mp4, which is listed once while the case copies videos
  // and twice when it does not. The origin of file 3 is a folder, so it is left out in both modes.
  add_video(
      "v",
      json::array(
          {file_json(0, "a.mp4", {{"originFilepath", (root_ / "src/a.mp4").string()}, {"inCaseFileName", "a.mp4"}}),
           file_json(1, "b.mp4", {{"originFilepath", (root_ / "src/c.mp4").string()}, {"inCaseFileName", "b.mp4"}}),
           file_json(2, "c.mp4", {{"originFilepath", (root_ / "src/c.mp4").string()}, {"inCaseFileName", "  "}}),
           file_json(3, "d.mp4", {{"originFilepath", (root_ / "src/dir.mp4").string()}})}));
  EXPECT_EQ(list(case_dir_), (json{{"ok", true}, {"value", {entry(c / "videos/a.mp4"), entry(root_ / "src/c.mp4")}}}));

  exec("UPDATE case_info SET copy_videos_to_case=0");
  EXPECT_EQ(list(case_dir_)["value"],
            (json{entry(root_ / "src/a.mp4"), entry(root_ / "src/c.mp4"), entry(root_ / "src/c.mp4")}));
  // With foreign keys off, the delete leaves the project and its videos in place. A case without a
  // profile then lists as many files as one that does not copy.
  exec("PRAGMA foreign_keys=OFF; DELETE FROM case_info; PRAGMA foreign_keys=ON;");
  EXPECT_EQ(list(case_dir_)["value"].size(), 3u);
}

TEST_F(CaseVideoList, AnEmptyCaseListsNothingAndAFolderWithoutADatabaseFails) {
  open_case();
  EXPECT_EQ(list(case_dir_), (json{{"ok", true}, {"value", json::array()}}));
  json reply = list((root_ / "none").string());
  EXPECT_EQ(reply["ok"], false);
  ASSERT_TRUE(reply["error"].is_string()) << reply.dump();
  EXPECT_TRUE(reply["error"].get<std::string>().starts_with("打开案件库失败: ")) << reply.dump();
  EXPECT_FALSE(fs::exists(root_ / "none"));
}

TEST_F(CaseVideoList, ATimeOutIsAPlainText) {
  open_case();
  // Deriving the case key alone takes far longer than the limit.
  ctx_.limits.db = std::chrono::milliseconds(1);
  EXPECT_EQ(list(case_dir_), (json{{"ok", false}, {"error", "读取视频清单超时"}}));
}

}  // namespace
}  // namespace vellicor::testing
