/*
 * Tests the commands that change single fields of a shot and those that remove shots or their
 * files. Focus and featured find the shot by id, the others by its stored path, and the changes
 * are checked in the replies and in the table. The removal tests use real files and links, because
 * there the question is which files on disk go and which stay. Two tests capture stderr to hold
 * the featured command to its two whole lines per call.
 */
#include <regex>
#include <sstream>
#include <thread>

#include "shot_command_fixture.h"

namespace vellicor {
namespace {

using testing::ShotCommandTest;
namespace fs = std::filesystem;

class ShotFields : public ShotCommandTest {
 protected:
  ShotFields() {
    add_shot(1, 1, "p1/raw/a.png", 1);
    // Starts with values in place, so a later null proves that a setter cleared the field.
    exec("UPDATE shots SET voice_ms=9, wm_fixed='{\"a\":1}'");
  }
};

TEST_F(ShotFields, FocusAndFeatured) {
  // The purpose is stored as sent, with its spaces and without a check against known purposes.
  EXPECT_EQ(value("shot_set_focus", {{"shot_id", 1}, {"purpose", " 任意 "}, {"note", ""}}), nullptr);
  EXPECT_EQ(text("SELECT focus_purpose || '|' || focus_note FROM shots"), " 任意 |");
  EXPECT_GT(integer("SELECT updated_ms FROM shots"), 1);
  // Set back to 1 so that the next check sees the time written by the featured command and not by
  // the focus command.
  exec("UPDATE shots SET updated_ms=1");
  EXPECT_EQ(value("shot_set_featured", {{"shot_id", 1}, {"featured", false}}), nullptr);
  EXPECT_EQ(integer("SELECT featured FROM shots"), 0);
  EXPECT_GT(integer("SELECT updated_ms FROM shots"), 1);
  value("shot_set_featured", {{"shot_id", 1}, {"featured", true}});
  EXPECT_EQ(integer("SELECT featured FROM shots"), 1);

  EXPECT_EQ(call("shot_set_focus", {{"shot_id", 2}, {"purpose", ""}, {"note", ""}}),
            error("DB.WRITE_FAILED", "SHOT.NOT_FOUND"));
  EXPECT_EQ(call("shot_set_featured", {{"shot_id", 2}, {"featured", true}}),
            error("DB.WRITE_FAILED", "SHOT.NOT_FOUND"));
  // The number 1 does not pass for a boolean.
  EXPECT_EQ(call("shot_set_featured", {{"shot_id", 1}, {"featured", 1}})["ok"], false);
}

TEST_F(ShotFields, FeaturedWritesItsTwoConsoleLines) {
  ::testing::internal::CaptureStderr();
  value("shot_set_featured", {{"shot_id", 1}, {"featured", true}});
  // Arguments of the wrong type fail before the first line is printed, so this call adds nothing
  // to the output.
  call("shot_set_featured", {{"shot_id", 1}, {"featured", "yes"}});
  // With the case closed the write fails, but both lines still appear, the second with
  // result=false.
  close_case();
  call("shot_set_featured", {{"shot_id", 7}, {"featured", false}});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[featured] set shot_id=1 featured=true\n[featured] result=true\n"
            "[featured] set shot_id=7 featured=false\n[featured] result=false\n");
}

// Commands running at the same time write their console lines whole: no
// line holds a piece of another.
TEST_F(ShotFields, ConcurrentFeaturedCallsNeverTearEachOthersLines) {
  // 8 threads with 40 calls each make 320 calls and so 640 lines.
  constexpr int kThreads = 8, kCalls = 40;
  ::testing::internal::CaptureStderr();
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t)
    callers.emplace_back([this, t] {
      // Neighbouring threads and calls alternate between true and false, so the lines differ and a
      // mixture can be noticed.
      for (int i = 0; i < kCalls; ++i) call("shot_set_featured", {{"shot_id", 1}, {"featured", (t + i) % 2 == 0}});
    });
  for (std::thread& caller : callers) caller.join();
  std::istringstream printed(::testing::internal::GetCapturedStderr());
  // Lines of different calls may come in any order, but each must match in full. Only result=true
  // is allowed, so a failed write would show up too.
  const std::regex whole(R"(\[featured\] (set shot_id=1 featured=(true|false)|result=true))");
  int lines = 0;
  for (std::string line; std::getline(printed, line); ++lines) EXPECT_TRUE(std::regex_match(line, whole)) << line;
  // The count catches lines that were lost or joined, which the pattern alone could miss.
  EXPECT_EQ(lines, 2 * kThreads * kCalls);
}

TEST_F(ShotFields, SettersByPath) {
  json thumb = value("shot_set_thumb", {{"rel_path", "p1/raw/a.png"}, {"thumb_rel_path", "p1/.thumbs/a.png"}});
  EXPECT_EQ(thumb["thumbRelPath"], "p1/.thumbs/a.png");
  // An empty text is stored as it is; only leaving the argument out clears the field to null.
  EXPECT_EQ(value("shot_set_thumb", {{"rel_path", "p1/raw/a.png"}, {"thumb_rel_path", ""}})["thumbRelPath"], "");
  EXPECT_EQ(value("shot_set_thumb", {{"rel_path", "p1/raw/a.png"}})["thumbRelPath"], nullptr);

  json voice = value("shot_set_voice", {{"rel_path", "p1/raw/a.png"}, {"voice_rel_path", "v.m4a"}, {"voice_ms", 1500}});
  EXPECT_EQ(voice["voiceRelPath"], "v.m4a");
  EXPECT_EQ(voice["voiceMs"], 1500);
  // A fraction is refused and not rounded to whole milliseconds.
  EXPECT_EQ(call("shot_set_voice", {{"rel_path", "p1/raw/a.png"}, {"voice_ms", 1500.5}})["ok"], false);
  // Leaving out both voice arguments clears what the earlier call stored.
  EXPECT_EQ(value("shot_set_voice", {{"rel_path", "p1/raw/a.png"}})["voiceMs"], nullptr);

  const json fixed = {{"a", "x"}, {"b", {1, 2}}};
  json wm = value("shot_set_watermarks", {{"rel_path", "p1/raw/a.png"}, {"wm_fixed", fixed}, {"wm_applied", "on"}});
  EXPECT_EQ(wm["wmFixed"], fixed);
  EXPECT_EQ(wm["wmApplied"], "on");
  // The columns hold JSON text, so the plain string keeps its quotes in the table.
  EXPECT_EQ(text("SELECT wm_fixed || ' ' || wm_applied FROM shots"), R"({"a":"x","b":[1,2]} "on")");
  // An explicit null and a left-out argument have the same effect: both fields are cleared.
  wm = value("shot_set_watermarks", {{"rel_path", "p1/raw/a.png"}, {"wm_fixed", nullptr}});
  EXPECT_EQ(wm["wmFixed"], nullptr);
  EXPECT_EQ(wm["wmApplied"], nullptr);

  // The path must equal the stored text. Neither backslashes nor the absolute form of the same
  // file find the row.
  for (const std::string& missing : {std::string("p1\\raw\\a.png"), case_dir_ + "/p1/raw/a.png"}) {
    for (const char* command : {"shot_set_thumb", "shot_set_voice", "shot_set_watermarks"}) {
      json reply = call(command, {{"rel_path", missing}});
      EXPECT_EQ(reply["error"]["code"], "DB.SAVE_FAILED") << command;
      // Only the start is compared, because the text after the colon is not pinned here.
      EXPECT_TRUE(reply["error"]["detail"].get<std::string>().starts_with("截图点位 " + missing + " 不存在: "))
          << reply.dump();
    }
  }
  // The dash stands for NULL, so the failed calls left the row as it was.
  EXPECT_EQ(text("SELECT COALESCE(thumb_rel_path,'-') FROM shots"), "-");
}

TEST_F(ShotFields, RemoveTakesTheRowAndWhatHangsOnItButNoFile) {
  touch(fs::path(case_dir_) / "p1/raw/a.png");
  // One row in each table that refers to the shot, so the sum below is 0 only if all of them went
  // with it.
  exec("INSERT INTO shot_tags (id,name,created_ms,updated_ms) VALUES (1,'t',1,1)");
  exec("INSERT INTO shot_tag_links (shot_id,tag_id,is_primary,created_ms,updated_ms) VALUES (1,1,1,1,1)");
  exec("INSERT INTO shot_notes (shot_id,kind,body,created_ms,updated_ms) VALUES (1,'caption','c',1,1)");
  exec("INSERT INTO shot_annotations (shot_id,created_ms,updated_ms) VALUES (1,1,1)");
  EXPECT_EQ(value("shot_remove", {{"rel_path", "p1/raw/a.png"}}), nullptr);
  // Removing a path that is already gone succeeds as well.
  EXPECT_EQ(value("shot_remove", {{"rel_path", "p1/raw/a.png"}}), nullptr);
  EXPECT_EQ(integer("SELECT (SELECT COUNT(*) FROM shots) + (SELECT COUNT(*) FROM shot_tag_links) + "
                    "(SELECT COUNT(*) FROM shot_notes) + (SELECT COUNT(*) FROM shot_annotations)"),
            0);
  EXPECT_TRUE(fs::exists(fs::path(case_dir_) / "p1/raw/a.png"));
}

TEST_F(ShotFields, RemoveVideoDeletesTheShotFilesOnly) {
  const fs::path c(case_dir_);
  const fs::path outside = root_ / "outside";
  // Shot 2 hangs on the second file of v1, so the command has to cover the whole video. Shot 5
  // belongs to v2 and must keep its file.
  add_shot(2, 2, "p1/raw/b.png", 0);
  add_shot(3, 1, outside.string() + "/c.png", 2);
  add_shot(4, 1, "../outside/d.png", 3);
  add_shot(5, 3, "p2/raw/e.png", 0);
  // An absolute path is no obstacle as long as it lies inside the case.
  add_shot(6, 1, c.string() + "/p1/raw/f.png", 4);
  exec("UPDATE shots SET thumb_rel_path='p1/.thumbs/a.png', voice_rel_path='p1/voice/a.m4a' WHERE id=1");
  // This path contains ".." but stays inside the case, so its file is deleted.
  exec("UPDATE shots SET thumb_rel_path='p1/raw/../.thumbs/b.png' WHERE id=2");
  for (const char* f :
       {"p1/.thumbs/a.png", "p1/voice/a.m4a", "p1/raw/b.png", "p1/.thumbs/b.png", "p2/raw/e.png", "p1/raw/f.png"})
    touch(c / f);
  touch(outside / "c.png");
  touch(outside / "d.png");

  // The result counts the shots of the video, here 1, 2, 3, 4 and 6, not the files deleted.
  EXPECT_EQ(value("shots_remove_video", {{"video_id", "v1"}}), 5);  // a.png itself was already missing
  for (const char* f : {"p1/.thumbs/a.png", "p1/voice/a.m4a", "p1/raw/b.png", "p1/.thumbs/b.png", "p1/raw/f.png"})
    EXPECT_FALSE(fs::exists(c / f)) << f;
  EXPECT_TRUE(fs::exists(c / "p2/raw/e.png"));
  EXPECT_TRUE(fs::exists(outside / "c.png"));  // absolute and outside the case
  EXPECT_TRUE(fs::exists(outside / "d.png"));  // ".." leading out of the case
  // The rows stay; this command deletes files only.
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots"), 6);

  EXPECT_EQ(value("shots_remove_video", {{"video_id", "none"}}), 0);
  close_case();
  EXPECT_EQ(call("shots_remove_video", {{"video_id", "v1"}}),
            error("DB.DELETE_FAILED", "案件目录未记录，请先打开案件"));
}

TEST_F(ShotFields, RemoveVideoLeavesFilesBehindAFolderLinkedOutsideTheCase) {
  // Plain relative stored paths that run through a symbolic link inside the
  // case: the files they reach lie outside it and must survive.
  const fs::path c(case_dir_);
  const fs::path outside = root_ / "evidence-elsewhere";
  for (const char* f : {"g.png", ".thumbs/g.png", "voice/g.m4a", "h.png"}) touch(outside / f);
  fs::create_directories(c / "p1");
  fs::create_directory_symlink(outside, c / "p1" / "linked");
  // A second link directly in the case folder, so the thumbnail and the voice file are reached by
  // different links.
  fs::create_directory_symlink(outside / ".thumbs", c / "thumbs-link");
  add_shot(2, 1, "p1/linked/g.png", 0);
  exec("UPDATE shots SET thumb_rel_path='thumbs-link/g.png', voice_rel_path='p1/linked/voice/g.m4a' WHERE id=2");
  // The "./" in the path must not hide the link behind it.
  add_shot(3, 2, "p1/./linked/h.png", 1);
  touch(c / "p1/raw/a.png");

  // Three shots are counted although only a.png is deleted.
  EXPECT_EQ(value("shots_remove_video", {{"video_id", "v1"}}), 3);
  for (const char* f : {"g.png", ".thumbs/g.png", "voice/g.m4a", "h.png"}) EXPECT_TRUE(fs::exists(outside / f)) << f;
  // The ordinary file goes, which shows that the command did run and spared only the linked ones.
  EXPECT_FALSE(fs::exists(c / "p1/raw/a.png"));
}

TEST_F(ShotFields, NoOpenCase) {
  close_case();
  const std::string no_db = "没有打开的数据库，请先打开案件";
  // The same closed case gives a different code per command: writing, saving or deleting.
  EXPECT_EQ(call("shot_set_focus", {{"shot_id", 1}, {"purpose", ""}, {"note", ""}}), error("DB.WRITE_FAILED", no_db));
  EXPECT_EQ(call("shot_set_thumb", {{"rel_path", "a"}}), error("DB.SAVE_FAILED", no_db));
  EXPECT_EQ(call("shot_remove", {{"rel_path", "a"}}), error("DB.DELETE_FAILED", no_db));
}

}  // namespace
}  // namespace vellicor
