// The records' field tables against the case schema: every select list they
// give runs on a new case, a row is read column by column in table order,
// and every whole-record write derived from a table stores each field in its
// own column.
#include "db/records/record_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "db/records/column_values.h"

#include "db/records/note_records.h"
#include "db/records/project_records.h"
#include "db/records/shot_records.h"
#include "db/repo/video_repo.h"
#include "support/case_fixture.h"

namespace vellicor {
namespace {

class RecordColumnsTest : public testing::OpenCaseFixture {};

TEST_F(RecordColumnsTest, EverySelectListRunsOnTheSchema) {
  struct Case {
    std::string columns;
    const char* from;
  };
  const Case cases[] = {
      {select_list<CaseInfo>(), "case_info"},
      {select_list<Project>(), "projects"},
      {select_list<Video>(), "videos"},
      {select_list<VideoFile>(), "video_files"},
      {select_list<CaseNote>(), "case_notes"},
      {select_list<Watermark>(), "watermarks"},
      {select_list<ProjectWatermark>(), "project_watermarks"},
      {select_list<WatermarkTemplate>(), "watermark_templates"},
      {select_list<Shot>("s."), "shots s"},
      {select_list<ShotNote>(), "shot_notes"},
      {select_list<Tag>(), "shot_tags"},
      {select_list<TagWithCount>("t."), "shot_tags t"},
  };
  for (const Case& c : cases) {
    auto prepared = conn().prepare("SELECT " + c.columns + " FROM " + c.from);
    EXPECT_TRUE(prepared.ok()) << c.from << ": " << prepared.error();
  }
}

TEST_F(RecordColumnsTest, ListsColumnsInTableOrderWithTheQualifierOnPlainNamesOnly) {
  EXPECT_EQ(select_list<Video>("x."),
            "x.id,x.project_id,COALESCE(kind,'video'),x.sort_seq,x.name,x.meaning,x.aspect_ratio,x.resolution,"
            "x.position,x.done,x.added_ms");
}

TEST_F(RecordColumnsTest, AColumnItsRuleRefusesFailsTheRowWithItsPlaceInTheTable) {
  add_project();
  exec("UPDATE videos SET sort_seq='late'");
  auto video = get_video(conn(), "v1");
  ASSERT_FALSE(video.ok());
  EXPECT_EQ(video.error(), "Invalid column type Text at index: 3, name: sort_seq");

  exec("UPDATE videos SET sort_seq=4, kind='images', done=1, position=2");
  video = get_video(conn(), "v1");
  ASSERT_TRUE(video.ok()) << video.error();
  ASSERT_TRUE(video->has_value());
  EXPECT_EQ(write_record(**video).dump(),
            R"({"id":"v1","projectId":"p1","kind":"images","sortSeq":4,"name":"V","meaning":"","aspectRatio":"",)"
            R"("resolution":"","position":2.0,"done":true,"addedMs":1,"files":[]})");
}

// A record whose stored fields all hold different values: the n-th takes
// the text "f<seed+n>", else the integer seed+n, else a flag; flags alternate
// from `flag`. (A JSON value field takes the text.)
template <JsonRecord R>
R distinct_record(int seed, bool flag) {
  R record{};
  int n = seed;
  for (const FieldSpec<R>& spec : RecordSchema<R>::fields()) {
    if (spec.stored_column.empty()) continue;
    ++n;
    for (const json& candidate : {json("f" + std::to_string(n)), json(n), json(flag)}) {
      if (spec.read(candidate, record)) continue;
      if (candidate.is_boolean()) flag = !flag;
      break;
    }
  }
  return record;
}

// The first row of `table`, read by R's select list.
template <JsonRecord R>
DbResult<R> stored_row(CaseConnection& conn, const std::string& table) {
  return conn.query_row<R>("SELECT " + select_list<R>("s.") + " FROM " + table + " s", {}, record_from_row<R>);
}

template <JsonRecord R>
void expect_same_stored_fields(const R& stored, const R& written) {
  for (const FieldSpec<R>& spec : RecordSchema<R>::fields())
    if (!spec.stored_column.empty())
      EXPECT_EQ(spec.write(stored).dump(), spec.write(written).dump()) << "column " << spec.stored_column;
}

// Inserts a record with all fields different into the emptied table, reads
// it back, then updates every column of the row from a second such record
// and reads that back; `prepare` makes the rows the records refer to.
template <JsonRecord R>
void expect_round_trip(CaseConnection& conn, const std::string& table,
                       const std::function<void(const R&)>& prepare = {}) {
  SCOPED_TRACE(table);
  const R first = distinct_record<R>(0, true);
  const R second = distinct_record<R>(1000, false);
  if (prepare) {
    prepare(first);
    prepare(second);
  }
  ASSERT_TRUE(conn.execute("DELETE FROM " + table).ok());
  const BoundSql insert = ColumnValues(first).insert("INSERT INTO " + table);
  auto inserted = conn.execute(insert);
  ASSERT_TRUE(inserted.ok()) << inserted.error() << "\n" << insert.sql;
  auto row = stored_row<R>(conn, table);
  ASSERT_TRUE(row.ok()) << row.error();
  expect_same_stored_fields(row.value(), first);

  const BoundSql update = ColumnValues(second).update(table, "rowid=?1", {conn.last_insert_rowid()});
  auto updated = conn.execute(update);
  ASSERT_TRUE(updated.ok()) << updated.error() << "\n" << update.sql;
  ASSERT_EQ(updated.value(), 1);
  row = stored_row<R>(conn, table);
  ASSERT_TRUE(row.ok()) << row.error();
  expect_same_stored_fields(row.value(), second);
}

TEST_F(RecordColumnsTest, EveryWholeRecordWriteStoresEachFieldInItsOwnColumn) {
  // The rows are checked column by column, not against their owners.
  exec("PRAGMA foreign_keys=OFF");
  expect_round_trip<CaseInfo>(conn(), "case_info");
  expect_round_trip<Project>(conn(), "projects");
  expect_round_trip<Video>(conn(), "videos");
  expect_round_trip<VideoFile>(conn(), "video_files");
  expect_round_trip<CaseNote>(conn(), "case_notes");
  expect_round_trip<Watermark>(conn(), "watermarks");
  expect_round_trip<ProjectWatermark>(conn(), "project_watermarks");
  expect_round_trip<WatermarkTemplate>(conn(), "watermark_templates");
  expect_round_trip<ShotNote>(conn(), "shot_notes");
  expect_round_trip<Tag>(conn(), "shot_tags");
  // A shot's derived columns read its file and video.
  expect_round_trip<Shot>(conn(), "shots", [&](const Shot& shot) {
    exec("INSERT OR IGNORE INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('vs','p',0,'V',1)");
    const std::string file = std::to_string(shot.file_id);
    exec("INSERT INTO video_files (id,video_id,seq_index,file_name,created_ms) VALUES (" + file + ",'vs'," + file +
         ",'f.mp4',1)");
  });
}

TEST_F(RecordColumnsTest, WritesFollowTheTableAndTheRepositoryChanges) {
  Video video = distinct_record<Video>(0, true);
  ColumnValues values(video);
  values.without({"id", "meaning"}).set("name", "N");
  EXPECT_EQ(values.insert("INSERT OR IGNORE INTO videos").sql,
            "INSERT OR IGNORE INTO videos (project_id,kind,sort_seq,name,aspect_ratio,resolution,position,done,"
            "added_ms) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)");
  const BoundSql update = values.update("videos", "id=?1 AND project_id=?2", {"v", "p"});
  EXPECT_EQ(update.sql,
            "UPDATE videos SET project_id=?3,kind=?4,sort_seq=?5,name=?6,aspect_ratio=?7,resolution=?8,position=?9,"
            "done=?10,added_ms=?11 WHERE id=?1 AND project_id=?2");
  ASSERT_EQ(update.params.size(), 11u);
  EXPECT_EQ(std::get<std::string>(update.params[0].value()), "v");
  EXPECT_EQ(std::get<std::string>(update.params[2].value()), video.project_id);
  EXPECT_EQ(std::get<std::string>(update.params[5].value()), "N");
  EXPECT_EQ(std::get<std::int64_t>(update.params[9].value()), 1);  // done
  EXPECT_EQ(values
                .upsert("INSERT INTO videos", "project_id, sort_seq",
                        {"project_id", "kind", "sort_seq", "aspect_ratio", "resolution"})
                .sql,
            "INSERT INTO videos (project_id,kind,sort_seq,name,aspect_ratio,resolution,position,done,added_ms) "
            "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9) ON CONFLICT(project_id, sort_seq) DO UPDATE SET "
            "name=excluded.name,position=excluded.position,done=excluded.done,added_ms=excluded.added_ms");

  // A column the write does not hold is a fault of the code that names it.
  EXPECT_THROW(ColumnValues(video).set("video_name", 1), std::logic_error);
  EXPECT_THROW(values.without({"id"}), std::logic_error);
  EXPECT_THROW(values.upsert("INSERT INTO videos", "id", {"files"}), std::logic_error);
}

TEST_F(RecordColumnsTest, JsonValuesAreStoredAsTextAndAbsentOrNullOnesAsNull) {
  struct Case {
    SqlParam param;
    SqlParam::Value expected;
  };
  const Case cases[] = {
      {column_param(json::object({{"b", 1}, {"a", 2}})), std::string(R"({"b":1,"a":2})")},
      {column_param(json(nullptr)), std::string("null")},
      {column_param(std::optional<json>(json::array({1}))), std::string("[1]")},
      {column_param(std::optional<json>(json(nullptr))), std::monostate{}},
      {column_param(std::optional<json>()), std::monostate{}},
      {column_param(std::optional<bool>(true)), std::int64_t{1}},
      {column_param(std::optional<double>()), std::monostate{}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.param.value(), c.expected);
}

}  // namespace
}  // namespace vellicor
