/*
 * Renames a video's shot files on disk and the matching database rows so that both change or
 * neither does, as far as the undo succeeds. The work first builds a complete plan without
 * touching the disk, then renames the files, then updates the rows. The list of finished renames
 * is shared by the last two steps, because a failure in either one has to be undone from it.
 */
#include "commands/db/video/video_shot_rename.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "commands/db/db_frame.h"
#include "commands/db/shots/shot_files.h"
#include "commands/db/video/video_record_commands.h"
#include "db/repo/shots/shot_repo.h"
#include "db/repo/video_repo.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

// The shot is kept as it was loaded, with its old paths, since update_renamed_shots receives it
// together with both bases.
struct ShotRenamePlan {
  Shot shot;
  std::vector<FileRename> renames;  // image, thumbnail, voice
};

std::string last_component(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The stored paths that shot_file_paths resolves, in its order.
std::vector<const std::string*> stored_paths(const Shot& shot) {
  // An empty or absent path adds no element, so a voice path can stand at index 1 when there is no
  // thumbnail.
  std::vector<const std::string*> out;
  if (!shot.rel_path.empty()) out.push_back(&shot.rel_path);
  for (const std::optional<std::string>* side : {&shot.thumb_rel_path, &shot.voice_rel_path})
    if (*side && !(*side)->empty()) out.push_back(&**side);
  return out;
}

// The renames of one shot, or nothing when the shot does not take part: its
// image name does not begin with "OLD@", or a file to rename lies outside the
// case folder. A thumbnail or voice path without a folder part is not
// renamed, as the stored path of such a file is not rewritten either.
std::optional<ShotRenamePlan> plan_shot(const std::string& case_dir, const Shot& shot, const std::string& old_base,
                                        const std::string& new_base) {
  const std::string old_prefix = old_base + "@";
  const std::string image = last_component(shot.rel_path);
  if (!is_valid_utf8(image) || !image.starts_with(old_prefix)) return std::nullopt;
  // stored[i] and paths[i] are paired by index below, so both lists must skip the same empty paths
  // and keep the same order.
  const std::vector<const std::string*> stored = stored_paths(shot);
  const std::vector<std::string> paths = shot_file_paths(case_dir, shot);
  ShotRenamePlan plan{shot, {}};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string name = last_component(paths[i]);
    if (!name.starts_with(old_prefix)) continue;
    // Index 0 is the image: its name has matched the prefix, so rel_path is not empty and comes
    // first.
    if (i > 0 && stored[i]->find('/') == std::string::npos) continue;
    if (!path_inside_case(case_dir, paths[i])) return std::nullopt;
    const std::string folder = paths[i].substr(0, paths[i].size() - name.size());
    plan.renames.push_back({paths[i], folder + new_base + name.substr(old_base.size())});
  }
  return plan;
}

// Carries out the renames in order; on the first failure undoes the done
// ones and answers the failure text.
DbStatus rename_files(const std::vector<ShotRenamePlan>& plan, std::vector<FileRename>& done) {
  for (const ShotRenamePlan& entry : plan) {
    for (const FileRename& rename : entry.renames) {
      std::error_code ec;
      // POSIX rename replaces an existing target silently, so the target is looked for first. An
      // error in the lookup counts as absent and leaves the decision to the rename.
      if (std::filesystem::exists(rename.to, ec))
        return err(rename_rollback_report("目标文件已存在: " + path_text(rename.to), std::move(done)));
      if (std::rename(rename.from.c_str(), rename.to.c_str()) != 0) {
        // errno is saved at once because building the message and undoing renames make further
        // calls that can overwrite it.
        const int error = errno;
        return err(rename_rollback_report("重命名截图失败（可能文件被占用）: " + path_text(rename.from) + " → " +
                                              path_text(rename.to) + " (" + os_error_text(error) + ")",
                                          std::move(done)));
      }
      // Recorded only after success, so an undo moves back just the files that really moved.
      done.push_back(rename);
    }
  }
  return {};
}

Reply video_rename_shots(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  const std::string old_base = call.str("old_base");
  const std::string new_base = call.str("new_base");
  return Reply::from(run_case_dir_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED",
      [video_id, old_base, new_base](CaseConnection& conn, const std::string& case_dir) -> DbResult<json> {
        // With equal bases each target would be the file itself and be reported as already
        // existing, so this case ends early.
        if (old_base.empty() || new_base.empty() || old_base == new_base) return json(0);
        std::vector<ShotRenamePlan> plan;
        for (const Shot& shot : TRY(list_video_shots(conn, video_id)))
          if (auto entry = plan_shot(case_dir, shot, old_base, new_base)) plan.push_back(std::move(*entry));
        if (plan.empty()) return json(0);
        std::vector<FileRename> done;
        // On failure rename_files has already undone its work, so TRY only passes the text on.
        TRY(rename_files(plan, done));
        std::vector<Shot> shots;
        for (const ShotRenamePlan& entry : plan) shots.push_back(entry.shot);
        // The rows change last; if that fails, done still holds the renames to move back.
        DbStatus updated = update_renamed_shots(conn, shots, old_base, new_base);
        if (!updated.ok()) return err(rename_rollback_report(updated.error(), std::move(done)));
        // Counts shots, not files: one shot with image, thumbnail and voice renamed adds 1.
        return json(plan.size());
      }));
}

}  // namespace

// A failed move does not stop the loop; the remaining files are still moved back and the failures
// are collected.
std::string rename_rollback_report(std::string message, std::vector<FileRename> done) {
  std::string failures;
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    if (std::rename(it->to.c_str(), it->from.c_str()) != 0)
      failures += "\n  回滚失败: " + path_text(it->to) + " (" + os_error_text(errno) + ")";
  }
  if (failures.empty()) return message;
  return message + "\n回滚部分文件也失败，磁盘文件停在中间状态：" + failures;
}

void register_video_shot_rename_commands(CommandRegistry& registry) {
  registry.add("video_rename_shots", video_rename_shots);
}

}  // namespace vellicor
