/*
 * Assembles the profile, projects, watermarks and notes of the open case into one value. The order
 * matters: the profile row is created if missing, then the screenshot layout and video paths are
 * brought up to date, and only then are the rows read, so the snapshot shows the result of those
 * steps.
 */
#include "db/repo/case_snapshot.h"

#include "app/stderr_line.h"
#include "db/repo/case_paths.h"
#include "db/repo/case_repo.h"
#include "db/repo/screenshot_layout.h"
#include "db/repo/video_path_healing.h"
#include "db/repo/video_repo.h"

namespace vellicor {

DbResult<CaseSnapshot> load_case_snapshot_on(CaseConnection& conn, const std::string& default_name,
                                             const std::string& case_dir) {
  if (!TRY(load_case_info(conn)))
    TRY(ensure_case_info(conn, default_case_info(default_name, static_cast<std::int64_t>(now_ms()))));
  TRY(migrate_screenshot_layout(conn, case_dir));
  // The result is kept instead of passed to TRY, so a failed healing does not end the load.
  auto healed = heal_video_paths(conn, case_dir, HealMode::MissingOnly);
  if (healed.ok() && healed.value() > 0)
    write_stderr_line("[case] 视频路径自愈：修正 " + std::to_string(healed.value()) + " 条记录（改用案件内副本）");

  // Read again, since the first result was only tested for presence and a row inserted above came
  // later.
  std::optional<CaseInfo> info = TRY(load_case_info(conn));
  if (!info) return err(std::string(kCaseNotInitialised));
  CaseSnapshot snapshot;
  snapshot.case_info = std::move(*info);
  snapshot.projects = TRY(list_all_projects(conn));
  for (Project& project : snapshot.projects) project.videos = TRY(list_project_videos(conn, project.id));
  snapshot.watermarks = TRY(list_case_watermarks(conn, snapshot.case_info.id));
  // Overrides and templates of all projects go into two flat lists, grouped in the order of the
  // projects.
  for (const Project& project : snapshot.projects) {
    std::vector<ProjectWatermark> overrides = TRY(list_project_watermarks(conn, project.id));
    snapshot.project_watermarks.insert(snapshot.project_watermarks.end(), overrides.begin(), overrides.end());
    std::vector<WatermarkTemplate> templates = TRY(list_watermark_templates(conn, project.id));
    snapshot.watermark_templates.insert(snapshot.watermark_templates.end(), templates.begin(), templates.end());
  }
  snapshot.notes = TRY(list_case_notes(conn, snapshot.case_info.id));
  // Folders are resolved only in this copy; the stored rows keep their relative form.
  for (Project& project : snapshot.projects) project = resolve_project_dirs(case_dir, std::move(project));
  return snapshot;
}

DbResult<CaseSnapshot> load_case_snapshot(const DbHandles& db, const std::string& default_name,
                                          const std::string& case_dir) {
  // The whole load runs on one connection, so all steps work on the same case database.
  return with_case_db(db, std::nullopt,
                      [&](CaseConnection& conn) { return load_case_snapshot_on(conn, default_name, case_dir); });
}

}  // namespace vellicor
