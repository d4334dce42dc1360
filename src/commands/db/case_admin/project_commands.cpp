/*
 * Saves, patches and deletes projects of the open case in tasks that receive both the connection
 * and the case folder. Both writers pass the folders through relativize_case_path before storing
 * and through resolve_project_dirs before answering, and they answer the row read back, not the
 * record sent. Deletion checks the stored work folder first, then removes the row and only then
 * the files.
 */
#include "commands/db/case_admin/project_commands.h"

#include <filesystem>

#include "commands/db/db_frame.h"
#include "commands/db/shots/shot_files.h"
#include "db/repo/case_admin/case_relative_paths.h"
#include "db/repo/case_admin/project_write_repo.h"
#include "db/repo/case_paths.h"
#include "db/repo/video_repo.h"
#include "fs/path_safety.h"
#include "text/white_space.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

std::string project_missing_text(const std::string& project_id) { return "项目不存在: " + project_id; }

Reply case_save_project(CommandCall& call) {
  auto project = read_record<Project>(call.value("project"));
  if (!project.ok()) return call.reject_arg("project", project.error());
  return Reply::from(run_case_dir_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED",
      [project = std::move(project).value()](CaseConnection& conn,
                                             const std::string& case_dir) mutable -> DbResult<json> {
        // The captured project is rewritten in place, which is why the lambda is mutable.
        for (std::string* dir : {&project.work_dir, &project.screenshot_dir, &project.out_dir})
          *dir = relativize_case_path(case_dir, *dir);
        TRY(upsert_project(conn, project, static_cast<std::int64_t>(now_ms())));
        std::optional<Project> stored = TRY(get_project(conn, project.id));
        if (!stored) return err(std::string("项目保存后读取失败"));
        return write_record(resolve_project_dirs(case_dir, std::move(*stored)));
      }));
}

Reply project_patch(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  auto patch = read_record<ProjectPatch>(call.value("patch"));
  if (!patch.ok()) return call.reject_arg("patch", patch.error());
  return Reply::from(run_case_dir_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED",
      [project_id, patch = std::move(patch).value()](CaseConnection& conn,
                                                     const std::string& case_dir) mutable -> DbResult<json> {
        // A folder missing from the patch stays missing, so it remains distinct from one that is
        // set.
        for (std::optional<std::string>* dir : {&patch.work_dir, &patch.screenshot_dir, &patch.out_dir})
          if (*dir) **dir = relativize_case_path(case_dir, **dir);
        // Zero changed rows means that no project has this id.
        if (TRY(patch_project(conn, project_id, patch, static_cast<std::int64_t>(now_ms()))) == 0)
          return err(project_missing_text(project_id));
        std::optional<Project> stored = TRY(get_project(conn, project_id));
        if (!stored) return err(project_missing_text(project_id));
        return write_record(resolve_project_dirs(case_dir, std::move(*stored)));
      }));
}

// Removes the project's work folder and its in-case video copies, each only
// when its real location lies inside the case folder; failures are ignored.
void remove_project_files(const std::string& case_dir, const std::string& work_folder,
                          const std::vector<std::string>& copy_names) {
  fs::path work = fs::path(work_folder).lexically_normal();
  // Normalising "CASE/p1/" keeps the final slash, which leaves the file name empty; parent_path
  // then gives "CASE/p1".
  if (!work.has_filename()) work = work.parent_path();  // a stored folder may end in "/"
  std::error_code ec;
  if (path_inside_case(case_dir, work)) fs::remove_all(work, ec);
  const fs::path videos = fs::path(case_dir) / kCaseVideosFolder;
  for (const std::string& name : copy_names) {
    // The name comes from a database row, so one with path parts, such as "../x", is skipped
    // before it is joined to the videos folder.
    if (!is_plain_file_name(name)) continue;
    const fs::path copy = videos / name;
    if (path_inside_case(case_dir, copy)) (void)remove_file_at(copy);
  }
}

Reply case_delete_project(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_case_dir_db_task<void>(
      call.ctx(), "DB.DELETE_FAILED", [project_id](CaseConnection& conn, const std::string& case_dir) -> DbStatus {
        auto stored = project_work_dir(conn, project_id);
        if (!stored.ok()) return err("查询证据项失败: " + stored.error());
        const std::string_view work = trim_white_space(stored.value());
        // A blank folder would join to the case folder itself. The search for ".." is textual, so
        // a name like "a..b" is refused too.
        if (work.empty() || work.find("..") != std::string_view::npos)
          return err(std::string("证据项目录无效，已拒绝删除"));
        const std::string folder = join_case_path(case_dir, work);
        // Strictly inside excludes the case folder, which the recursive removal would otherwise
        // wipe out whole.
        if (!lies_strictly_inside(case_dir, folder)) return err(std::string("证据项目录越界，已拒绝删除"));
        // The copy names are read while the project's rows still exist; after the deletion they
        // might no longer be found.
        const std::vector<std::string> copies = TRY(project_copy_names(conn, project_id));
        // The row goes before the files: if its deletion fails, the command returns with every
        // file still in place. Once it is gone, a file that cannot be removed stays on disk and
        // the command still succeeds.
        TRY(delete_project_row(conn, project_id));
        remove_project_files(case_dir, folder, copies);
        return {};
      }));
}

}  // namespace

void register_project_commands(CommandRegistry& registry) {
  registry.add("case_save_project", case_save_project);
  registry.add("project_patch", project_patch);
  registry.add("case_delete_project", case_delete_project);
}

}  // namespace vellicor
