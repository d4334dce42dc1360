/*
 * Brings a project's shot rows in line with the stamped images found in its screenshot folder. The
 * work goes in three stages: read the project under the connection, walk the folder with the
 * connection released, then take the connection again to write the rows and read the list back.
 * The walk may be long, so it must stay between the two connection steps.
 */
#include "commands/db/shot_media/shot_reconcile_commands.h"

#include "commands/db/db_frame.h"
#include "commands/db/shot_media/shot_reconcile_walk.h"
#include "db/repo/case_paths.h"
#include "db/repo/shot_media/shot_media_repo.h"
#include "db/repo/shots/shot_repo.h"
#include "db/repo/video_repo.h"

namespace vellicor {
namespace {

// The folder the collected paths are relative to: the parent of the work
// folder, or the work folder itself when it has none.
std::filesystem::path base_folder(std::string work) {
  while (work.size() > 1 && work.ends_with('/')) work.pop_back();
  // Trailing slashes had to go first: the parent of "/case/work/" would be "/case/work", while
  // that of "/case/work" is "/case".
  std::filesystem::path parent = std::filesystem::path(work).parent_path();
  return parent.empty() ? std::filesystem::path(work) : parent;
}

DbResult<std::vector<Shot>> record_found_images(CaseConnection& conn, const std::string& project_id,
                                                const std::vector<std::string>& paths) {
  // Taken once before the loop, so rows inserted by one run share the same stamp.
  const auto stamp = static_cast<std::int64_t>(now_ms());
  Transaction tx = TRY(Transaction::begin(conn));
  for (const std::string& rel_path : paths) {
    const std::size_t slash = rel_path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? rel_path : rel_path.substr(slash + 1);
    std::optional<StampedName> stamped = parse_stamped_name(name);
    if (!stamped) continue;
    auto file_id = find_project_file_like(conn, project_id, stem_file_pattern(stamped->stem));
    if (!file_id.ok() || !file_id.value()) continue;
    // A failed write returns from here before the commit, which drops the rows already written in
    // this run.
    TRY(upsert_found_shot(conn, *file_id.value(), rel_path, name, stamped->seconds, stamp));
  }
  TRY(tx.commit());
  // Read after the commit on the same connection, so the answer includes the rows just written.
  return list_project_shots(conn, project_id);
}

Reply shots_reconcile(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [project_id](const DbHandles& db, Instant queued_at) -> DbResult<json> {
        const std::string case_dir = TRY(current_case_dir(*db.case_dir));
        std::optional<Project> project =
            TRY(with_case_db(db, queued_at, [&](CaseConnection& conn) { return get_project(conn, project_id); }));
        // An unknown project ends the task before the disk is walked or a row is written.
        if (!project) return err(std::string("项目不存在"));
        std::vector<std::string> paths;
        collect_image_files(resolve_case_path(case_dir, project->screenshot_dir),
                            base_folder(resolve_case_path(case_dir, project->work_dir)), paths);
        std::vector<Shot> shots = TRY(with_case_db(
            db, std::nullopt, [&](CaseConnection& conn) { return record_found_images(conn, project_id, paths); }));
        return write_record_list(shots);
      }));
}

}  // namespace

void register_shot_reconcile_commands(CommandRegistry& registry) { registry.add("shots_reconcile", shots_reconcile); }

}  // namespace vellicor
