// The records' field tables against the case schema: every select list they
// give runs on a new case, and a row is read column by column in table order.
#include "db/records/record_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "case_fixture.h"
#include "db/records/note_records.h"
#include "db/records/project_records.h"
#include "db/records/shot_records.h"
#include "db/repo/video_repo.h"

namespace vellicor {
namespace {

class RecordColumnsTest : public testing::CaseFixture {};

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

}  // namespace
}  // namespace vellicor
