/*
 * Maps projects, project patches and the case profile to their JSON keys, and the two stored
 * records to their table columns as well. A project's columns reach the database through
 * ColumnValues, whereas a patch describes JSON input only. A new project field that pages may edit
 * therefore needs an entry in both the Project and the ProjectPatch table, under the same key.
 */
#include "db/records/project_records.h"

#include "db/records/record_columns.h"

namespace vellicor {

std::span<const FieldSpec<Project>> RecordSchema<Project>::fields() {
  using P = Project;
  // 15 of the 16 entries name a column; videos has none and is left out of a project write. The
  // three folder members are bound just as the record holds them, so they must be case-relative
  // before ColumnValues is built from it.
  static const std::vector<FieldSpec<P>> specs = {
      field("id", &P::id, "id"),
      field("caseId", &P::case_id, "case_id"),
      field("name", &P::name, "name"),
      field("currentVideoId", &P::current_video_id, "current_video_id"),
      field("workDir", &P::work_dir, "work_dir"),
      field("screenshotDir", &P::screenshot_dir, "screenshot_dir"),
      field("outDir", &P::out_dir, "out_dir"),
      field("scaleCounter", &P::scale_counter, "scale_counter"),
      field("videoSort", &P::video_sort, "video_sort"),
      field("setting", &P::setting, "setting"),
      field("annotate", &P::annotate, "annotate"),
      field("dedup", &P::dedup, "dedup"),
      field("remark", &P::remark, "remark"),
      field("createdMs", &P::created_ms, "created_ms"),
      field("updatedMs", &P::updated_ms, "updated_ms"),
      field("videos", &P::videos),
  };
  return specs;
}

std::span<const FieldSpec<ProjectPatch>> RecordSchema<ProjectPatch>::fields() {
  using P = ProjectPatch;
  // The keys match those of Project. The id, caseId, the two time stamps and videos have no entry,
  // so a patch has no member to carry them.
  static const std::vector<FieldSpec<P>> specs = {
      field("name", &P::name),
      field("currentVideoId", &P::current_video_id),
      field("workDir", &P::work_dir),
      field("screenshotDir", &P::screenshot_dir),
      field("outDir", &P::out_dir),
      field("scaleCounter", &P::scale_counter),
      field("videoSort", &P::video_sort),
      field("setting", &P::setting),
      field("annotate", &P::annotate),
      field("dedup", &P::dedup),
      field("remark", &P::remark),
  };
  return specs;
}

std::span<const FieldSpec<CaseInfo>> RecordSchema<CaseInfo>::fields() {
  using C = CaseInfo;
  // All 22 entries name a column. An update keyed by id, with id taken out of the list, binds the
  // key to ?1 and the remaining 21 columns to ?2 through ?22. The amount and the opened and closed
  // dates are plain text members, so nothing here checks their format.
  static const std::vector<FieldSpec<C>> specs = {
      field("id", &C::id, "id"),
      field("name", &C::name, "name"),
      field("alias", &C::alias, "alias"),
      field("caseNumber", &C::case_number, "case_number"),
      field("caseNumber2", &C::case_number_2, "case_number_2"),
      field("caseType", &C::case_type, "case_type"),
      field("lawFirm", &C::law_firm, "law_firm"),
      field("lawyer", &C::lawyer, "lawyer"),
      field("opposingParty", &C::opposing_party, "opposing_party"),
      field("applicant", &C::applicant, "applicant"),
      field("applicantRole", &C::applicant_role, "applicant_role"),
      field("thirdParty", &C::third_party, "third_party"),
      field("court", &C::court, "court"),
      field("amount", &C::amount, "amount"),
      field("status", &C::status, "status"),
      field("openedAt", &C::opened_at, "opened_at"),
      field("closedAt", &C::closed_at, "closed_at"),
      field("remark", &C::remark, "remark"),
      field("copyVideosToCase", &C::copy_videos_to_case, "copy_videos_to_case"),
      field("lastActiveProjectId", &C::last_active_project_id, "last_active_project_id"),
      field("createdMs", &C::created_ms, "created_ms"),
      field("updatedMs", &C::updated_ms, "updated_ms"),
  };
  return specs;
}

}  // namespace vellicor
