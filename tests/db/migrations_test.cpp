// Upgrading databases left by older versions (built here from the numbered
// steps) to the current schema, the data moves of the steps, and failures
// that must leave the database at its last good version.
#include "db/migrations.h"

#include <gtest/gtest.h>

#include "db_test_support.h"

namespace vellicor {
namespace {

using testing::database_at_version;
using testing::query_int;
using testing::query_text;
using testing::TempDir;

std::string column_list(CaseConnection& conn, const std::string& table) {
  return query_text(conn, "SELECT group_concat(name, ',') FROM pragma_table_info('" + table + "')");
}

// ASSERT_TRUE returns from the function it stands in and so needs a void one. A failure here marks
// the test as failed, but the calling test body goes on with its next line.
void exec_ok(CaseConnection& conn, const std::string& sql) {
  auto r = conn.exec(sql);
  ASSERT_TRUE(r.ok()) << r.error();
}

// At version 0 the fixture runs no step, so the fresh database gets its whole schema from migrate
// and serves as the measure. Databases left at 1 up to kSchemaVersion - 1 must then end with the
// same columns in projects, shots and video_files.
TEST(Migrate, EveryOlderVersionReachesTheCurrentSchema) {
  TempDir dir;
  auto fresh = database_at_version(dir.path() / "fresh.db", 0);
  ASSERT_TRUE(migrate(*fresh, "/cases/A").ok());
  // Indexes that SQLite makes by itself for a constraint have a NULL sql and would add nothing,
  // hence the filter.
  std::string want_schema = query_text(*fresh,
                                       "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master"
                                       " WHERE sql IS NOT NULL ORDER BY name)");
  for (int version = 1; version < kSchemaVersion; ++version) {
    auto conn = database_at_version(dir.path() / ("v" + std::to_string(version) + ".db"), version);
    auto r = migrate(*conn, "/cases/A");
    ASSERT_TRUE(r.ok()) << "from v" << version << ": " << r.error();
    EXPECT_EQ(query_int(*conn, "PRAGMA user_version"), kSchemaVersion) << "from v" << version;
    EXPECT_EQ(column_list(*conn, "projects"), column_list(*fresh, "projects")) << "from v" << version;
    EXPECT_EQ(column_list(*conn, "shots"), column_list(*fresh, "shots")) << "from v" << version;
    EXPECT_EQ(column_list(*conn, "video_files"), column_list(*fresh, "video_files")) << "from v" << version;
  }
  // The loop compares databases only with each other and would miss a column wrong in both, so the
  // projects list is spelled out as well. The column assemble is absent: steps 1 to 28 leave it in
  // place and migrate drops it on the way to 29.
  EXPECT_EQ(column_list(*fresh, "projects"),
            "id,case_id,name,current_video_id,work_dir,screenshot_dir,out_dir,scale_counter,video_sort,annotate,"
            "dedup,remark,created_ms,updated_ms,setting");
  // ALTER TABLE RENAME stores the new name in double quotes in the table's CREATE statement, so
  // the quoted form shows that the table came from a rename of shots_new.
  EXPECT_NE(want_schema.find("CREATE TABLE \"shots\""), std::string::npos) << "shots was rebuilt by step 16";
}

// A case last written at version 15: shots still belong to projects by video
// name, drafts live in the project settings.
class FromVersion15 : public ::testing::Test {
 protected:
  // The rows are the cases of the tests below: p1 has a draft under "doc", p2 a setting that is no
  // JSON, p3 an empty one, and the six shots differ in how video_name and rel_path are written. A
  // failed insert is a fatal failure, after which GoogleTest skips the test body.
  void SetUp() override {
    conn_ = database_at_version(dir_.path() / "case.db", 15);
    exec_ok(*conn_, R"sql(
INSERT INTO case_info (id, name, created_ms, updated_ms) VALUES ('c1', 'Case', 1, 1);
INSERT INTO projects (id, case_id, name, work_dir, screenshot_dir, out_dir, created_ms, updated_ms, setting) VALUES
  ('p1', 'c1', 'P1', 'p1', 'p1/shots', 'p1/out', 1, 100, '{"doc":{"pages":1},"layout":{"mode":"simple"}}'),
  ('p2', 'c1', 'P2', 'p2', 'p2/shots', 'p2/out', 1, 200, 'not json'),
  ('p3', 'c1', 'P3', 'p3', 'p3/shots', 'p3/out', 1, 300, '');
INSERT INTO videos (id, project_id, sort_seq, name, added_ms) VALUES
  ('v1', 'p1', 0, 'Clip_A', 1), ('v2', 'p2', 0, 'Other', 1), ('v3', 'p1', 1, 'Photos', 1);
INSERT INTO video_files (id, video_id, seq_index, file_name, created_ms) VALUES
  (1, 'v1', 0, 'clip_a.MP4', 1), (2, 'v1', 1, 'clipXb.mp4', 1), (3, 'v2', 0, 'other.mp4', 1),
  (4, 'v3', 0, 'IMG_1.JPG', 1);
INSERT INTO shots (id, project_id, rel_path, name, video_name, time_secs, created_ms, updated_ms, deleted_at,
                   thumb_rel_path) VALUES
  (1, 'p1', 'p1/shots/raw/a@1.png', 'a', 'CLIP_A', 1.5, 1, 1, NULL, 'p1/shots/.thumbs/a@1.png'),
  (2, 'p1', 'p1/shots/raw/b@1.png', 'b', 'clip_b', 1, 1, 1, NULL, NULL),
  (3, 'p1', 'p1/shots/raw/c@1.png', 'c', 'Clip_A', 1, 1, 1, 5, NULL),
  (4, 'p1', 'p1/shots/raw/d@1.png', 'd', 'other', 1, 1, 1, NULL, NULL),
  (5, 'p1', '/cases/A/p1/shots/raw/e@2.png', 'e', 'Clip_A', 2, 1, 1, NULL, NULL),
  (6, 'p1', 'p1/shots/raw/f@3.png', 'f', 'clip_a', 3, 1, 1, NULL, NULL);
)sql");
    // As on the connection of an opened case.
    exec_ok(*conn_, "PRAGMA foreign_keys=ON");
  }

  // Members are destroyed in reverse order, so the connection goes before the directory that holds
  // its file.
  TempDir dir_;
  std::unique_ptr<CaseConnection> conn_;
};

// Shot 5, stored with an absolute path, comes out relative and with an empty thumb path where it
// had NULL; shot 6 was relative already and keeps its NULL. The COALESCE is needed to see this:
// joining text with NULL gives NULL, and group_concat leaves such rows out.
TEST_F(FromVersion15, ShotsFollowTheirFileAndPathsBecomeCaseRelative) {
  // The case directory has a trailing slash here and none in the other tests; both forms must give
  // the same relative paths.
  auto r = migrate(*conn_, "/cases/A/");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(query_int(*conn_, "PRAGMA user_version"), 29);
  // Kept: 1 (name in other letter case), 5 and 6; dropped: 2 ("_" is no
  // wildcard), 3 (soft-deleted), 4 (its file belongs to another project).
  EXPECT_EQ(query_text(*conn_,
                       "SELECT group_concat(id || ':' || file_id || ':' || rel_path || ':' ||"
                       " COALESCE(thumb_rel_path, 'NULL'), ' | ') FROM (SELECT * FROM shots ORDER BY id)"),
            "1:1:p1/shots/raw/a@1.png:p1/shots/.thumbs/a@1.png | 5:1:p1/shots/raw/e@2.png: | "
            "6:1:p1/shots/raw/f@3.png:NULL");
}

// For p1 the value of "doc" becomes the model of a draft with schema version 1 and revision 1, and
// the draft takes over the project's updated_ms of 100. The settings of p2 and p3 yield no draft
// and must not make the step fail.
TEST_F(FromVersion15, DraftsLeaveTheSettingsAndInvalidSettingsAreSkipped) {
  auto r = migrate(*conn_, "/cases/A");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(query_text(*conn_,
                       "SELECT group_concat(project_id || ':' || model || ':' || schema_version || ':' ||"
                       " revision || ':' || updated_ms, ' | ') FROM document_drafts"),
            "p1:{\"pages\":1}:1:1:100");
  // Removing "doc" must leave the rest of the setting, here "layout", as it was, and text that
  // does not parse stays unchanged to the letter.
  EXPECT_EQ(query_text(*conn_,
                       "SELECT group_concat(id || '=' || setting, ' | ') FROM"
                       " (SELECT * FROM projects ORDER BY id)"),
            "p1={\"layout\":{\"mode\":\"simple\"}} | p2=not json | p3=");
}

// v3 holds IMG_1.JPG and becomes images, while v1 and v2 hold mp4 files and stay video. The
// upper-case extensions of IMG_1.JPG and clip_a.MP4 must not change the outcome.
TEST_F(FromVersion15, ImageSetsAreMarked) {
  ASSERT_TRUE(migrate(*conn_, "/cases/A").ok());
  EXPECT_EQ(query_text(*conn_, "SELECT group_concat(id || '=' || kind, ',') FROM (SELECT * FROM videos ORDER BY id)"),
            "v1=video,v2=video,v3=images");
}

// At version 15 time_secs may be NULL, but shots_new forbids it. Shot 1 is one of those the step
// keeps, so its row reaches the copy and breaks step 16 midway.
TEST_F(FromVersion15, AFailingStepRollsBackAndTheNextOpenRetries) {
  exec_ok(*conn_, "UPDATE shots SET time_secs = NULL WHERE id = 1");
  auto r = migrate(*conn_, "/cases/A");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "迁移到 v16 失败: NOT NULL constraint failed: shots_new.time_secs");
  EXPECT_EQ(query_int(*conn_, "PRAGMA user_version"), 15);
  // Version, schema and rows must go back together: shots_new is gone again and the six shots are
  // there, including the three that the step drops when it succeeds.
  EXPECT_EQ(query_int(*conn_, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'shots_new'"), 0);
  EXPECT_EQ(query_int(*conn_, "SELECT COUNT(*) FROM shots"), 6);

  // The retry runs on the same connection, so the failed attempt must not have left a transaction
  // open on it.
  exec_ok(*conn_, "UPDATE shots SET time_secs = 0 WHERE id = 1");
  r = migrate(*conn_, "/cases/A");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(query_int(*conn_, "PRAGMA user_version"), 29);
}

// Within a shot and purpose the highest updated_ms wins, and on a tie the highest id. For
// internal, notes 1 and 2 tie at 5 and 2 stays; for cross, note 3 with 9 beats note 4 with 3; note
// 5 is alone in evidence.
TEST(Migrate, KeepsTheNewestNoteOfEachShotAndPurpose) {
  TempDir dir;
  auto conn = database_at_version(dir.path() / "case.db", 22);
  exec_ok(*conn, R"sql(
INSERT INTO shots (id, file_id, rel_path, time_secs, name, created_ms, updated_ms) VALUES (1, 1, 'r', 0, 'n', 0, 0);
INSERT INTO shot_notes (id, shot_id, kind, body, created_ms, updated_ms, purpose) VALUES
  (1, 1, 'note', 'tie-older-id', 0, 5, 'internal'),
  (2, 1, 'note', 'tie-newer-id', 0, 5, 'internal'),
  (3, 1, 'note', 'newest', 0, 9, 'cross'),
  (4, 1, 'note', 'older', 0, 3, 'cross'),
  (5, 1, 'caption', 'caption', 0, 1, 'evidence');
)sql");
  ASSERT_TRUE(migrate(*conn, "/cases/A").ok());
  EXPECT_EQ(query_text(*conn, "SELECT group_concat(id, ',') FROM (SELECT id FROM shot_notes ORDER BY id)"), "2,3,5");
}

// The database has the schema of step 28 and merely claims version 29 or 31, so work done by
// migrate would show. A newer version is no error: migrate answers ok and changes nothing.
TEST(Migrate, CurrentAndNewerDatabasesAreLeftAlone) {
  TempDir dir;
  for (int version : {29, 31}) {
    auto conn = database_at_version(dir.path() / ("v" + std::to_string(version) + ".db"), 28);
    exec_ok(*conn,
            "INSERT INTO shots (file_id, rel_path, time_secs, name, created_ms, updated_ms)"
            " VALUES (1, '/cases/A/x.png', 0, 'x', 0, 0);"
            "PRAGMA user_version = " +
                std::to_string(version));
    ASSERT_TRUE(migrate(*conn, "/cases/A").ok());
    EXPECT_EQ(query_int(*conn, "PRAGMA user_version"), version);
    // Both the absolute path and the assemble column are things that a run of migrate up to 29
    // changes, as the other tests show; finding them here proves that it did no work.
    EXPECT_EQ(query_text(*conn, "SELECT rel_path FROM shots"), "/cases/A/x.png");
    EXPECT_NE(column_list(*conn, "projects").find("assemble"), std::string::npos);
  }
}

TEST(Migrate, CodeStepsDropLegacyColumnsAndARetryFollowsAFailure) {
  TempDir dir;
  auto conn = database_at_version(dir.path() / "case.db", 28);
  // ADD COLUMN fails on a name that exists, so the numbered steps leave shots without these three
  // columns. The index is there to cause the failure, as SQLite refuses to drop a column that an
  // index uses.
  exec_ok(*conn,
          "ALTER TABLE shots ADD COLUMN actual_time TEXT;"
          "ALTER TABLE shots ADD COLUMN width INTEGER;"
          "ALTER TABLE shots ADD COLUMN size_bytes INTEGER;"
          "CREATE INDEX idx_legacy_width ON shots(width);");
  auto r = migrate(*conn, "/cases/A");
  ASSERT_FALSE(r.ok());
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves
  // SQLite's own wording after it open.
  EXPECT_EQ(r.error().rfind("删列 width 失败: ", 0), 0u) << r.error();
  EXPECT_EQ(query_int(*conn, "PRAGMA user_version"), 28) << "the code steps are not recorded as done";

  // With the index gone the retry must get through, whichever of the columns the first attempt had
  // already dropped.
  exec_ok(*conn, "DROP INDEX idx_legacy_width");
  r = migrate(*conn, "/cases/A");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(query_int(*conn, "PRAGMA user_version"), 29);
  EXPECT_EQ(column_list(*conn, "shots"),
            "id,file_id,rel_path,thumb_rel_path,voice_rel_path,voice_ms,time_secs,name,layout,wm_fixed,wm_applied,"
            "created_ms,updated_ms,featured,focus_purpose,focus_note");
  EXPECT_EQ(column_list(*conn, "projects").find("assemble"), std::string::npos);
}

TEST(ShotPathNormalisation, Cases) {
  struct Case {
    const char* case_dir;
    const char* stored;
    const char* want;
  };
  const Case cases[] = {
      {"/cases/A/", "/cases/A/p/shots/raw/x.png", "p/shots/raw/x.png"},
      {"/cases/A", "/cases/A/p/shots/raw/x.png", "p/shots/raw/x.png"},
      {"/cases/A/", "p/shots/raw/x.png", "p/shots/raw/x.png"},
      {"/cases/A/", "", ""},
      {"/cases/A/", "/cases/AB/x.png", "/cases/AB/x.png"},
      {"/cases/A/", "/cases/A", "/cases/A"},
      {"/cases/A/", "p\\shots\\raw\\x.png", "p/shots/raw/x.png"},
      {"/cases/A/", "D:\\elsewhere\\x.png", "D:/elsewhere/x.png"},
      {"C:\\cases\\A\\", "C:\\cases\\A\\p\\x.png", "p/x.png"},
      {"C:\\cases\\A", "\\\\?\\C:\\cases\\A\\p\\x.png", "p/x.png"},
      {"C:\\cases\\A", "\\\\?\\D:\\x.png", "D:/x.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(normalize_shot_path(c.stored, case_path_prefix(c.case_dir)), c.want) << c.case_dir << " " << c.stored;
  // The prefix uses forward slashes and has lost its trailing separators, however many and of
  // whichever kind, so normalize_shot_path has to look for the separator after it.
  EXPECT_EQ(case_path_prefix("C:\\cases\\A\\//"), "C:/cases/A");
}

}  // namespace
}  // namespace vellicor
