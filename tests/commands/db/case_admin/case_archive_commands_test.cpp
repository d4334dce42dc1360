/*
 * Archives a case folder S with archive_case_with_videos and checks the reply, the files on disk
 * and the rows in the archive's own database. A test creates S with make_case, adds rows and video
 * files while it is closed, runs the command, and reads the result through row() or by opening the
 * archive. The command copies the folder, then opens the copied database and brings in the videos;
 * the source is removed just when asked and after the rest has succeeded. Removal is refused while
 * the open case would be lost with it.
 */
#include "commands/db/case_admin/case_admin_fixture.h"

namespace vellicor::testing {
namespace {

class CaseArchive : public CaseAdminTest {
 protected:
  // These are paths alone: make_case creates the source, and the command creates the destination
  // with its missing parent.
  CaseArchive() : src_(cases_ / "S"), dest_(root_ / "archive" / "S") {}

  json archive(bool remove_source, const fs::path& dest) {
    return call("archive_case_with_videos",
                {{"src_case_dir", src_.string()}, {"dest_case_dir", dest.string()}, {"remove_source", remove_source}});
  }
  // Needs the profile case-1 from make_case, and must run before add_file, whose rows belong to
  // video v1.
  void add_project() {
    exec_in(src_,
            "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
            "VALUES ('p1','case-1','P','p1','','',1,1);"
            "INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1)");
  }
  // The values are pasted into the SQL unescaped, so they must not contain a single quote. The id
  // also serves as the position in the video, and an empty in_case is stored as empty text, not
  // NULL.
  void add_file(int id, const std::string& file_name, const std::string& origin, const std::string& in_case) {
    exec_in(src_,
            "INSERT INTO video_files (id,video_id,seq_index,file_name,origin_filepath,in_case_file_name,"
            "created_ms) VALUES (" +
                std::to_string(id) + ",'v1'," + std::to_string(id) + ",'" + file_name + "','" + origin + "','" +
                in_case + "',1)");
  }
  // Reads the archive, not the source. In SQL, joining with NULL gives NULL, so both columns must
  // hold text for the parts to appear.
  std::string row(int id) {
    return text_of(
        dest_, "SELECT origin_filepath || '|' || in_case_file_name FROM video_files WHERE id=" + std::to_string(id));
  }

  fs::path src_;
  fs::path dest_;
};

TEST_F(CaseArchive, CopiesTheVideosIntoTheArchiveWhichOpensWithThem) {
  make_case(src_);
  add_project();
  const fs::path ext = root_ / "external";
  write_file(ext / "a.mp4", "aaaa");
  write_file(ext / "other" / "a.mp4", "bb");
  write_file(ext / "raw-name.mov", "ccc");
  write_file(src_ / "videos" / "in.mp4", "ddddd");
  add_file(1, "a.mp4", (ext / "a.mp4").string(), "");
  add_file(2, "a.mp4", (ext / "other" / "a.mp4").string(), "");
  add_file(3, "gone.mp4", (ext / "gone.mp4").string(), "");
  add_file(4, "", (ext / "raw-name.mov").string(), "");
  add_file(5, "in.mp4", "", "in.mp4");
  // A stored name with separators never places the copy outside the archive's videos folder.
  add_file(6, "../../escape.mp4", (ext / "a.mp4").string(), "");

  json reply = archive(false, dest_);
  ASSERT_EQ(reply["ok"], true) << reply.dump();
  // Five of the six rows have a file to copy, as gone.mp4 does not exist. The external a.mp4 is
  // used by rows 1 and 6 and counts twice, giving 18 bytes.
  EXPECT_EQ(reply["value"], (json{{"videoCount", 5}, {"videoBytes", 4 + 2 + 3 + 5 + 4}, {"removedSource", false}}));
  EXPECT_TRUE(fs::exists(src_ / "_database" / "case.db"));
  EXPECT_EQ(row(1), (ext / "a.mp4").string() + "|a.mp4");
  // The second a.mp4 has different content, so it gets a numbered name instead of replacing the
  // first.
  EXPECT_EQ(row(2), (ext / "other" / "a.mp4").string() + "|a(1).mp4");
  // A missing video does not fail the archive; its row keeps the origin and an empty in-case name.
  EXPECT_EQ(row(3), (ext / "gone.mp4").string() + "|");
  // With no stored file name, the name is taken from the origin path.
  EXPECT_EQ(row(4), (ext / "raw-name.mov").string() + "|raw-name.mov");
  // The folder copy has already put in.mp4 into the archive's videos folder, so the copy made for
  // this row is numbered. Its empty origin is filled with the path inside the source case.
  EXPECT_EQ(row(5), (src_ / "videos" / "in.mp4").string() + "|in(1).mp4");
  // The stored name is dropped in favour of the origin's a.mp4; that name and a(1).mp4 are taken
  // by then, so it becomes a(2).mp4.
  EXPECT_EQ(row(6), (ext / "a.mp4").string() + "|a(2).mp4");
  EXPECT_FALSE(fs::exists(root_ / "escape.mp4"));
  // The new names are written to the archive's database alone.
  EXPECT_EQ(text_of(src_, "SELECT in_case_file_name FROM video_files WHERE id=1"), "");

  json opened = value("case_open", {{"path", dest_.string()}});
  EXPECT_EQ(opened["case"]["copyVideosToCase"], true);
  for (const json& file : opened["projects"][0]["videos"][0]["files"]) {
    // Row 3 had no file to copy and so has no in-case name to look up.
    if (file["id"] == 3) continue;
    EXPECT_TRUE(fs::exists(dest_ / "videos" / file["inCaseFileName"].get<std::string>())) << file.dump();
  }
}

TEST_F(CaseArchive, ACaseWithoutVideosIsCopiedAndMarked) {
  make_case(src_);
  EXPECT_EQ(value("archive_case_with_videos",
                  {{"src_case_dir", src_.string()}, {"dest_case_dir", dest_.string()}, {"remove_source", true}}),
            (json{{"videoCount", 0}, {"videoBytes", 0}, {"removedSource", true}}));
  EXPECT_FALSE(fs::exists(src_));
  // Joining with an empty string turns the number into text for text_of. The mark and the videos
  // folder are made even with nothing to copy.
  EXPECT_EQ(text_of(dest_, "SELECT copy_videos_to_case || '' FROM case_info"), "1");
  EXPECT_TRUE(fs::is_directory(dest_ / "videos"));
}

TEST_F(CaseArchive, AnInCaseNameThatLeavesTheVideosFolderCopiesNothingFromOutside) {
  make_case(src_);
  add_project();
  // The file really exists at that place, so leaving it out is due to the name and not to a
  // missing file.
  write_file(cases_ / "secret" / "key.txt", "private key");  // where ../../ leads from S/videos
  write_file(src_ / "videos" / "in.mp4", "ddddd");
  add_file(1, "key.txt", "", "../../secret/key.txt");
  add_file(2, "in.mp4", "", "in.mp4");
  json reply = archive(false, dest_);
  ASSERT_EQ(reply["ok"], true) << reply.dump();
  // One copy of 5 bytes: in.mp4 is counted and key.txt is skipped without failing the command.
  EXPECT_EQ(reply["value"], (json{{"videoCount", 1}, {"videoBytes", 5}, {"removedSource", false}}));
  EXPECT_FALSE(fs::exists(dest_ / "videos" / "key.txt"));
  // The skipped row is left exactly as it was, with its empty origin.
  EXPECT_EQ(row(1), "|../../secret/key.txt");
  EXPECT_EQ(row(2), (src_ / "videos" / "in.mp4").string() + "|in(1).mp4");
}

TEST_F(CaseArchive, RemovingTheOpenCaseIsRefusedBeforeAnythingIsCopied) {
  make_case(src_);
  ASSERT_EQ(call("case_open", {{"path", src_.string()}})["ok"], true);
  // The message ends with the path as the caller wrote it, so the calls below expect the link or
  // the parent folder, not the resolved source.
  const std::string refusal = "该案件正在打开，不能在存档后删除源案件目录，请先关闭案件: ";
  EXPECT_EQ(archive(true, dest_), error("CASE.ARCHIVE_FAILED", refusal + src_.string()));
  // The same folder named through a link, and a folder that holds the open case.
  fs::create_directory_symlink(src_, root_ / "S-link");
  // Comparing path text would miss this one; the link has to be resolved to see that it is the
  // open case.
  EXPECT_EQ(
      call("archive_case_with_videos",
           {{"src_case_dir", (root_ / "S-link").string()}, {"dest_case_dir", dest_.string()}, {"remove_source", true}}),
      error("CASE.ARCHIVE_FAILED", refusal + (root_ / "S-link").string()));
  // Removing the parent folder would take the open case with it, so containing the case is refused
  // like being it.
  EXPECT_EQ(call("archive_case_with_videos",
                 {{"src_case_dir", cases_.string()}, {"dest_case_dir", dest_.string()}, {"remove_source", true}}),
            error("CASE.ARCHIVE_FAILED", refusal + cases_.string()));
  EXPECT_FALSE(fs::exists(dest_));
  EXPECT_TRUE(fs::exists(src_ / "_database" / "case.db"));

  // Without removal the open case is archived as it is.
  EXPECT_EQ(value("archive_case_with_videos",
                  {{"src_case_dir", src_.string()}, {"dest_case_dir", dest_.string()}, {"remove_source", false}}),
            (json{{"videoCount", 0}, {"videoBytes", 0}, {"removedSource", false}}));

  // Once closed, the case may be archived away.
  ASSERT_EQ(call("case_close", json::object())["ok"], true);
  // A fresh destination is used because dest_ already holds the archive made just above.
  EXPECT_EQ(value("archive_case_with_videos", {{"src_case_dir", src_.string()},
                                               {"dest_case_dir", (root_ / "archive" / "S2").string()},
                                               {"remove_source", true}})["removedSource"],
            true);
  EXPECT_FALSE(fs::exists(src_));
}

TEST_F(CaseArchive, RefusesADestinationInsideTheSourceAndKeepsTheSourceOnFailure) {
  make_case(src_);
  // A copy placed inside its own source would become part of what is being copied, and removing
  // the source would delete it as well.
  json inside = archive(true, src_ / "backup");
  EXPECT_EQ(inside["error"]["code"], "CASE.ARCHIVE_FAILED");
  // A result of 0 from rfind at position 0 means that the text starts with the prefix; the paths
  // after it are not compared.
  EXPECT_EQ(inside["error"]["detail"].get<std::string>().rfind("目标目录不能位于源目录内: ", 0), 0u) << inside.dump();
  EXPECT_FALSE(fs::exists(src_ / "backup"));
  // The source as its own destination is refused too, before the removal that was asked for.
  EXPECT_EQ(archive(true, src_)["error"]["code"], "CASE.ARCHIVE_FAILED");

  // A source without a database fails after the folder copy; nothing is removed and no database is made.
  fs::remove_all(src_ / "_database");
  // Opening the copied database must not create one: an empty new database would make the archive
  // look complete and let the source be removed.
  json failed = archive(true, dest_);
  EXPECT_EQ(failed["error"]["code"], "CASE.ARCHIVE_FAILED");
  EXPECT_EQ(failed["error"]["detail"].get<std::string>().rfind("打开案件库失败: ", 0), 0u) << failed.dump();
  EXPECT_TRUE(fs::exists(src_));
  EXPECT_FALSE(fs::exists(dest_ / "_database"));
  EXPECT_FALSE(fs::exists(src_ / "_database"));

  // Text is not accepted as a boolean, so a wrong type cannot be taken for consent to remove the
  // source.
  EXPECT_EQ(call("archive_case_with_videos",
                 {{"src_case_dir", src_.string()}, {"dest_case_dir", dest_.string()}, {"remove_source", "yes"}})["ok"],
            false);
}

}  // namespace
}  // namespace vellicor::testing
