/*
 * Loads a whole case through load_case_snapshot and compares the result with rows put in by SQL.
 * The first load of an empty case also writes a profile row, so the tests that need a particular
 * profile insert it before loading. The rest pin down list order, folder resolution, and the error
 * that replaces the snapshot when the profile can't be read or no connection is open.
 */
#include "db/repo/case_snapshot.h"

#include "support/case_fixture.h"

namespace vellicor {
namespace {

using SnapshotTest = testing::OpenCaseFixture;

TEST_F(SnapshotTest, NewCaseGetsTheDefaultProfileOnce) {
  auto first = load_case_snapshot(db_, "案件A", case_dir_);
  ASSERT_TRUE(first.ok()) << first.error();
  const CaseInfo& info = first->case_info;
  EXPECT_EQ(info.id, "case-1");
  EXPECT_EQ(info.name, "案件A");
  EXPECT_EQ(info.created_ms, info.updated_ms);
  EXPECT_GT(info.created_ms, 0);
  EXPECT_FALSE(info.copy_videos_to_case);
  EXPECT_EQ(info.last_active_project_id, std::nullopt);
  // The profile is written by the same writer and spliced in, so this line checks the outer keys,
  // their order and the empty lists without repeating the profile's fields.
  EXPECT_EQ(write_record(first.value()).dump(),
            R"({"case":)" + write_record(info).dump() +
                R"(,"projects":[],"watermarks":[],"projectWatermarks":[],"watermarkTemplates":[],"notes":[]})");

  // The name passed in serves a new profile; with a row already there, the stored name wins over
  // "other".
  auto second = load_case_snapshot(db_, "other", case_dir_);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->case_info.name, "案件A");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM case_info"), 1);
}

TEST_F(SnapshotTest, AProfileWithAnotherIdStays) {
  // The id differs from the default case-1, which shows that an existing row under another id also
  // stops the default from being added.
  exec("INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('x9','Mine',5,6)");
  auto snapshot = load_case_snapshot(db_, "案件A", case_dir_);
  ASSERT_TRUE(snapshot.ok()) << snapshot.error();
  EXPECT_EQ(snapshot->case_info.id, "x9");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM case_info"), 1);
}

TEST_F(SnapshotTest, ListsEverythingInItsOrderWithFoldersResolved) {
  add_project();
  // A second profile with its own project and watermark shows what is filtered: project p2 is
  // still listed, but watermark x of this case is not.
  exec("INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('other','O',1,1)");
  exec(
      "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
      "('p2','other','Q','/abs/q','/abs/q/shots','',1,1)");
  exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v0','p1',0,'first',1)");
  // Inserted as 2, 0, 1 so that insertion order can't pass for seq_index order.
  exec(
      "INSERT INTO video_files (video_id,seq_index,file_name,created_ms) VALUES ('v1',2,'c.mp4',1),"
      "('v1',0,'a.mp4',1),('v1',1,'b.mp4',1)");
  exec(
      "INSERT INTO watermarks (case_id,label,sort_seq,created_ms) VALUES ('case-1','b',2,1),('case-1','a',1,1),"
      "('case-1','c',1,1),('other','x',0,1)");
  exec("INSERT INTO project_watermarks (project_id,watermark_id,updated_ms) VALUES ('p1',3,1),('p1',2,1)");
  exec(
      "INSERT INTO watermark_templates (project_id,label,text,sort_seq,created_ms) VALUES ('p1','t2','',5,1),"
      "('p1','t1','',4,1)");
  exec(
      "INSERT INTO case_notes (case_id,note_date,author,content,created_ms,updated_ms) VALUES "
      "('case-1','2024-01-01','','one',1,1),('case-1','2024-01-02','','two',1,1)");

  auto s = load_case_snapshot(db_, "案件A", case_dir_);
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_EQ(s->projects.size(), 2u);
  // The order of the projects is not part of the check, so each one is found by id.
  const Project& p1 = s->projects[0].id == "p1" ? s->projects[0] : s->projects[1];
  const Project& p2 = s->projects[0].id == "p1" ? s->projects[1] : s->projects[0];
  EXPECT_EQ(p1.work_dir, case_dir_ + "/p1");
  EXPECT_EQ(p1.screenshot_dir, case_dir_ + "/p1/shots");
  EXPECT_EQ(p1.video_sort.dump(), R"({"by":"manual","dir":1})");
  EXPECT_EQ(p2.work_dir, "/abs/q");
  // An empty folder stays empty; resolving it to the case folder would make an unset value look
  // set.
  EXPECT_EQ(p2.out_dir, "");
  ASSERT_EQ(p1.videos.size(), 2u);
  EXPECT_EQ(p1.videos[0].id, "v0");
  ASSERT_EQ(p1.videos[1].files.size(), 3u);
  EXPECT_EQ(p1.videos[1].files[0].file_name, "a.mp4");
  EXPECT_EQ(p1.videos[1].files[2].file_name, "c.mp4");

  std::vector<std::string> labels;
  for (const Watermark& w : s->watermarks) labels.push_back(w.label);
  // sort_seq decides first: a and c share 1 and come before b with 2, although b was inserted
  // first.
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "c", "b"}));
  ASSERT_EQ(s->project_watermarks.size(), 2u);
  EXPECT_EQ(s->project_watermarks[0].watermark_id, 2);
  ASSERT_EQ(s->watermark_templates.size(), 2u);
  EXPECT_EQ(s->watermark_templates[0].label, "t1");
  ASSERT_EQ(s->notes.size(), 2u);
  // Notes come with the later date first, the reverse of how they were inserted.
  EXPECT_EQ(s->notes[0].content, "two");
}

TEST_F(SnapshotTest, AnUnreadableProfileFailsTheSnapshot) {
  exec("INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('case-1','A',1,1)");
  // The schema accepts NULL here but the record's field does not, so the row exists and fails when
  // read.
  exec("UPDATE case_info SET alias=NULL");
  auto s = load_case_snapshot(db_, "案件A", case_dir_);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("Invalid column type"), std::string::npos) << s.error();
}

TEST_F(SnapshotTest, FailsWithoutAnOpenCase) {
  // From here on conn(), exec() and text() must not be used, since they dereference the connection
  // just dropped.
  db_.conn->conn.reset();
  auto s = load_case_snapshot(db_, "案件A", case_dir_);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error(), "没有打开的数据库，请先打开案件");
}

}  // namespace
}  // namespace vellicor
