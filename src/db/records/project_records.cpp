#include "db/records/project_records.h"

namespace vellicor {

std::span<const FieldSpec<Project>> RecordSchema<Project>::fields() {
  using P = Project;
  static const std::vector<FieldSpec<P>> specs = {
      field("id", &P::id),
      field("caseId", &P::case_id),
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
      field("createdMs", &P::created_ms),
      field("updatedMs", &P::updated_ms),
      field("videos", &P::videos),
  };
  return specs;
}

std::span<const FieldSpec<ProjectPatch>> RecordSchema<ProjectPatch>::fields() {
  using P = ProjectPatch;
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
  static const std::vector<FieldSpec<C>> specs = {
      field("id", &C::id),
      field("name", &C::name),
      field("alias", &C::alias),
      field("caseNumber", &C::case_number),
      field("caseNumber2", &C::case_number_2),
      field("caseType", &C::case_type),
      field("lawFirm", &C::law_firm),
      field("lawyer", &C::lawyer),
      field("opposingParty", &C::opposing_party),
      field("applicant", &C::applicant),
      field("applicantRole", &C::applicant_role),
      field("thirdParty", &C::third_party),
      field("court", &C::court),
      field("amount", &C::amount),
      field("status", &C::status),
      field("openedAt", &C::opened_at),
      field("closedAt", &C::closed_at),
      field("remark", &C::remark),
      field("copyVideosToCase", &C::copy_videos_to_case),
      field("lastActiveProjectId", &C::last_active_project_id),
      field("createdMs", &C::created_ms),
      field("updatedMs", &C::updated_ms),
  };
  return specs;
}

}  // namespace vellicor
