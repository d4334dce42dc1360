// Project, ProjectPatch and CaseInfo: an evidence material of the case with
// its videos, a partial update of one, and the case profile (reading and
// writing rules: record_json.h). Reading failures name "struct Project",
// "struct ProjectPatch", "struct CaseInfo" (array form: "... with 16 / 11 /
// 22 elements").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/records/record_json.h"
#include "db/records/video_records.h"

namespace vellicor {

struct Project {
  std::string id;
  std::string case_id;
  std::string name;
  std::string current_video_id;  // empty when none
  // The three folders: case-relative in the database, absolute in replies
  // (the code that stores and loads projects converts them).
  std::string work_dir;
  std::string screenshot_dir;
  std::string out_dir;
  std::int64_t scale_counter = 1;
  json video_sort;  // the four JSON values belong to the page
  json setting;
  json annotate;
  json dedup;
  std::string remark;
  std::int64_t created_ms = 0;
  std::int64_t updated_ms = 0;
  std::vector<Video> videos;  // ascending sort_seq
};

// Every field absent or null keeps the stored value; so a JSON value field
// cannot be set to null through a patch.
struct ProjectPatch {
  std::optional<std::string> name;
  std::optional<std::string> current_video_id;
  std::optional<std::string> work_dir;
  std::optional<std::string> screenshot_dir;
  std::optional<std::string> out_dir;
  std::optional<std::int64_t> scale_counter;
  std::optional<json> video_sort;
  std::optional<json> setting;
  std::optional<json> annotate;
  std::optional<json> dedup;
  std::optional<std::string> remark;
};

struct CaseInfo {
  std::string id;
  std::string name;
  std::string alias;
  std::string case_number;
  std::string case_number_2;
  std::string case_type;
  std::string law_firm;
  std::string lawyer;
  std::string opposing_party;
  std::string applicant;
  std::string applicant_role;
  std::string third_party;
  std::string court;
  std::string amount;
  std::string status;
  std::string opened_at;
  std::string closed_at;
  std::string remark;
  bool copy_videos_to_case = false;
  std::optional<std::string> last_active_project_id;
  std::int64_t created_ms = 0;
  std::int64_t updated_ms = 0;
};

template <>
struct RecordSchema<Project> {
  static constexpr std::string_view name = "Project";
  static std::span<const FieldSpec<Project>> fields();
};
template <>
struct RecordSchema<ProjectPatch> {
  static constexpr std::string_view name = "ProjectPatch";
  static std::span<const FieldSpec<ProjectPatch>> fields();
};
template <>
struct RecordSchema<CaseInfo> {
  static constexpr std::string_view name = "CaseInfo";
  static std::span<const FieldSpec<CaseInfo>> fields();
};

}  // namespace vellicor
