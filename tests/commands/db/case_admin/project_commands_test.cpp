/*
 * Tests saving, patching and deleting the projects of the open case. Saving shortens folders
 * inside the case to relative paths and answers them as absolute ones, so many checks compare the
 * reply with the raw table row. Deleting removes the row along with what depends on it, the
 * project's folder and its video copies in the case. The last tests fix the limits of that
 * removal: a bad folder value refuses the delete, and a link leading out of the case keeps its
 * target's files.
 */
#include "commands/db/case_admin/case_admin_fixture.h"
#include "support/waiting.h"

namespace vellicor::testing {
namespace {

class ProjectCommands : public CaseAdminTest {
 protected:
  // outDir is the case folder itself, the one inside path that is not shortened. The JSON fields
  // cover an object, null and an array, and the times 5 and 6 can be told from clock values.
  json project(const std::string& id, const std::string& work_dir) {
    return {{"id", id},
            {"caseId", "case-1"},
            {"name", "物证一"},
            {"currentVideoId", ""},
            {"workDir", work_dir},
            {"screenshotDir", work_dir + "/shots"},
            {"outDir", case_dir_},
            {"scaleCounter", 3},
            {"videoSort", {{"by", "manual"}}},
            {"setting", nullptr},
            {"annotate", json::object()},
            {"dedup", json::array()},
            {"remark", "r"},
            {"createdMs", 5},
            {"updatedMs", 6},
            {"videos", json::array()}};
  }
  json save(const json& p) { return call("case_save_project", {{"project", p}}); }
};

TEST_F(ProjectCommands, SaveStoresFoldersCaseRelativeAndAnswersThemAbsolute) {
  open_case();
  json p = project("p1", case_dir_ + "/p1");
  p["screenshotDir"] = "/elsewhere/shots";
  json saved = save(p);
  ASSERT_EQ(saved["ok"], true) << saved.dump();
  // A JSON null is stored as the text null. An SQL NULL would turn the whole concatenated result
  // into NULL.
  EXPECT_EQ(text("SELECT work_dir || '|' || screenshot_dir || '|' || out_dir || '|' || setting FROM projects"),
            "p1|/elsewhere/shots|" + case_dir_ + "|null");
  const json& v = saved["value"];
  EXPECT_EQ(v["workDir"], case_dir_ + "/p1");
  EXPECT_EQ(v["screenshotDir"], "/elsewhere/shots");
  EXPECT_EQ(v["outDir"], case_dir_);
  EXPECT_EQ(v["scaleCounter"], 3);
  // A new project gets one clock value for both times, and the sent 5 and 6 are ignored.
  EXPECT_EQ(v["createdMs"], v["updatedMs"]);
  EXPECT_GT(v["createdMs"].get<std::int64_t>(), 6);

  // Backslashes become slashes only in a path inside the case, so this is stored as a/b. The
  // relative rel\dir in the next field does not start with the case folder and is stored as sent.
  p["workDir"] = case_dir_ + "/a\\b";
  p["screenshotDir"] = "rel\\dir";
  p["caseId"] = "case-1";
  wait_for_next_millisecond();
  json again = value("case_save_project", {{"project", p}});
  EXPECT_EQ(text("SELECT work_dir || '|' || screenshot_dir FROM projects"), "a/b|rel\\dir");
  // Saving again under the same id keeps the creation time and moves only the update time.
  EXPECT_EQ(again["createdMs"], v["createdMs"]);
  EXPECT_GT(again["updatedMs"].get<std::int64_t>(), v["updatedMs"].get<std::int64_t>());
}

TEST_F(ProjectCommands, SaveAnswersTheStoredVideosNotTheSentOnes) {
  open_case();
  ASSERT_EQ(save(project("p1", "p1"))["ok"], true);
  exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1)");
  json p = project("p1", "p1");
  // An empty video list neither deletes the stored video nor shows up in the answer.
  p["videos"] = json::array();
  json saved = value("case_save_project", {{"project", p}});
  ASSERT_EQ(saved["videos"].size(), 1u);
  EXPECT_EQ(saved["videos"][0]["id"], "v1");
}

TEST_F(ProjectCommands, SaveFailures) {
  // Without an open case there is no recorded case folder to shorten paths against, hence a
  // message of its own.
  EXPECT_EQ(save(project("p1", "p1")), error("DB.SAVE_FAILED", "案件目录未记录，请先打开案件"));
  open_case();
  json unknown_case = project("p1", "p1");
  unknown_case["caseId"] = "nope";
  json reply = save(unknown_case);
  EXPECT_EQ(reply["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_NE(reply["error"]["detail"].get<std::string>().find("FOREIGN KEY"), std::string::npos) << reply.dump();

  // Each argument error below starts with this text, followed by the reason.
  const std::string frame = "invalid args `project` for command `case_save_project`: ";
  json no_videos = project("p1", "p1");
  no_videos.erase("videos");
  EXPECT_EQ(save(no_videos)["error"], frame + "missing field `videos`");
  json null_remark = project("p1", "p1");
  // A null is not treated like a missing field: the message names the wrong type.
  null_remark["remark"] = nullptr;
  EXPECT_EQ(save(null_remark)["error"], frame + "invalid type: null, expected a string");
  json fraction = project("p1", "p1");
  fraction["scaleCounter"] = 1.5;
  EXPECT_EQ(save(fraction)["error"], frame + "invalid type: floating point `1.5`, expected i64");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM projects"), 0);
}

TEST_F(ProjectCommands, PatchWritesOnlyTheGivenFields) {
  open_case();
  json saved = value("case_save_project", {{"project", project("p1", "p1")}});
  wait_for_next_millisecond();
  json empty = value("project_patch", {{"project_id", "p1"}, {"patch", json::object()}});
  EXPECT_GT(empty["updatedMs"].get<std::int64_t>(), saved["updatedMs"].get<std::int64_t>());
  // An empty patch still advances updatedMs. With that field set equal, the full comparison proves
  // that nothing else changed.
  empty["updatedMs"] = saved["updatedMs"];
  EXPECT_EQ(empty, saved);

  // In a patch, null means "not given" and keeps the name, while an empty string is a real value
  // and clears the remark. workDir is shortened as in a save, so the table holds just w.
  json patched =
      value("project_patch",
            {{"project_id", "p1"},
             {"patch", {{"remark", ""}, {"name", nullptr}, {"workDir", case_dir_ + "/w"}, {"setting", {{"k", 1}}}}}});
  EXPECT_EQ(patched["remark"], "");
  EXPECT_EQ(patched["name"], "物证一");
  EXPECT_EQ(patched["workDir"], case_dir_ + "/w");
  EXPECT_EQ(patched["setting"], (json{{"k", 1}}));
  EXPECT_EQ(text("SELECT work_dir || '|' || setting FROM projects"), "w|{\"k\":1}");

  EXPECT_EQ(call("project_patch", {{"project_id", "nope"}, {"patch", json::object()}}),
            error("DB.SAVE_FAILED", "项目不存在: nope"));
}

TEST_F(ProjectCommands, DeleteRemovesTheRowTheFolderAndTheProjectsCopies) {
  open_case();
  ASSERT_EQ(save(project("p1", "p1"))["ok"], true);
  ASSERT_EQ(save(project("p2", "p2"))["ok"], true);
  // ./p1/ must be resolved to the folder p1 before removal. Of the three files, a.mp4 is p1's
  // recorded copy, b.mp4 belongs to p1 but has no in-case name, and c.mp4 is p2's copy.
  exec(
      "UPDATE projects SET work_dir='./p1/' WHERE id='p1';"
      "INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1),('v2','p2',1,'W',1);"
      "INSERT INTO video_files (id,video_id,seq_index,file_name,in_case_file_name,created_ms) VALUES "
      "(1,'v1',0,'a.mp4','a.mp4',1),(2,'v1',1,'b.mp4','',1),(3,'v2',0,'c.mp4','c.mp4',1);"
      "INSERT INTO document_drafts (project_id,model,updated_ms) VALUES ('p1','{}',1)");
  const fs::path dir(case_dir_);
  write_file(dir / "p1" / "shots" / "raw" / "x.png");
  for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) write_file(dir / "videos" / name);

  EXPECT_EQ(value("case_delete_project", {{"project_id", "p1"}}), nullptr);
  EXPECT_FALSE(fs::exists(dir / "p1"));
  EXPECT_FALSE(fs::exists(dir / "videos" / "a.mp4"));
  // b.mp4 stays because no row names it as a copy made for the case, although it lies in the same
  // folder.
  EXPECT_TRUE(fs::exists(dir / "videos" / "b.mp4"));
  EXPECT_TRUE(fs::exists(dir / "videos" / "c.mp4"));
  EXPECT_EQ(integer("SELECT COUNT(*) FROM projects"), 1);
  // Only p2's file row is left; p1's video rows and its draft went with the project.
  EXPECT_EQ(integer("SELECT COUNT(*) FROM video_files"), 1);
  EXPECT_EQ(value("doc_draft_get", {{"project_id", "p1"}}), nullptr);

  EXPECT_EQ(value("case_delete_project", {{"project_id", "p2"}}), nullptr);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM projects"), 0);
  // Deleting a project twice is an error, unlike deleting a note twice.
  json unknown = call("case_delete_project", {{"project_id", "p1"}});
  EXPECT_EQ(unknown["error"]["code"], "DB.DELETE_FAILED");
  EXPECT_EQ(unknown["error"]["detail"].get<std::string>().rfind("查询证据项失败: ", 0), 0u) << unknown.dump();
}

TEST_F(ProjectCommands, DeleteRefusesFoldersOutsideTheCase) {
  open_case();
  // Blank values and values containing two dots get the first message, even a..b, which is not a
  // step upwards. The second is for paths that are not strictly inside the case, including "." and
  // the case folder itself.
  const std::string invalid = "证据项目录无效，已拒绝删除";
  const std::string outside = "证据项目录越界，已拒绝删除";
  struct Case {
    std::string work_dir;
    std::string detail;
  } cases[] = {
      {"  ", invalid},         {"../x", invalid}, {"a/../../x", invalid}, {"a..b", invalid},
      {"/elsewhere", outside}, {".", outside},    {case_dir_, outside},
  };
  for (const Case& c : cases) {
    // Writes the folder straight into the table, so the delete sees exactly this spelling.
    exec(
        "DELETE FROM projects; INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,"
        "updated_ms) VALUES ('p1','case-1','P','" +
        c.work_dir + "','','',1,1)");
    EXPECT_EQ(call("case_delete_project", {{"project_id", "p1"}}), error("DB.DELETE_FAILED", c.detail)) << c.work_dir;
    // A refusal must come before any change, so the row is still there.
    EXPECT_EQ(integer("SELECT COUNT(*) FROM projects"), 1);
  }
  EXPECT_TRUE(fs::exists(case_dir_));
}

TEST_F(ProjectCommands, DeleteNeverRemovesThroughALinkLeavingTheCase) {
  open_case();
  const fs::path dir(case_dir_);
  const fs::path outside = root_ / "outside";
  write_file(outside / "sub" / "keep.txt");
  write_file(outside / "videos" / "a.mp4");
  // By its text link/sub lies inside the case, but it resolves to a folder outside. The next line
  // does the same to the videos folder, so the recorded copy leads out as well.
  fs::create_directory_symlink(outside, dir / "link");
  fs::create_directory_symlink(outside / "videos", dir / "videos");
  ASSERT_EQ(save(project("p1", "link/sub"))["ok"], true);
  exec(
      "INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1);"
      "INSERT INTO video_files (id,video_id,seq_index,file_name,in_case_file_name,created_ms) VALUES "
      "(1,'v1',0,'a.mp4','a.mp4',1)");

  // Unlike the refused folders above, this delete succeeds and removes the row; only the files
  // behind the links are left alone.
  EXPECT_EQ(value("case_delete_project", {{"project_id", "p1"}}), nullptr);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM projects"), 0);
  EXPECT_TRUE(fs::exists(outside / "sub" / "keep.txt"));
  EXPECT_TRUE(fs::exists(outside / "videos" / "a.mp4"));
}

TEST_F(ProjectCommands, DeleteOfAProjectWhoseFolderIsGoneStillRemovesTheRow) {
  open_case();
  // The test never creates this folder, so there is nothing on disk to remove, and that must not
  // block the delete.
  ASSERT_EQ(save(project("p1", "never-made"))["ok"], true);
  EXPECT_EQ(value("case_delete_project", {{"project_id", "p1"}}), nullptr);
  EXPECT_EQ(integer("SELECT COUNT(*) FROM projects"), 0);
}

}  // namespace
}  // namespace vellicor::testing
