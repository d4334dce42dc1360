/*
 * Stores and removes whole videos along with the disk files that belong to their rows. Both
 * handlers keep one order: read which shots and copies will lose their rows, change the database,
 * then delete files. A failed read or change returns through TRY before any file is deleted, and
 * reading later would find no rows left to name the files.
 */
#include <filesystem>

#include "commands/db/db_frame.h"
#include "commands/db/video/video_case_files.h"
#include "commands/db/video/video_record_commands.h"
#include "db/repo/case_paths.h"
#include "db/repo/shots/shot_repo.h"
#include "db/repo/video_repo.h"
#include "db/repo/video_write_repo.h"

namespace vellicor {
namespace {

Reply video_add(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  // The record is read before the task starts, so a malformed video is refused without any
  // database work.
  auto read = read_record<Video>(call.value("video"));
  if (!read.ok()) return call.reject_arg("video", read.error());
  const Video video = std::move(read).value();
  return Reply::from(run_case_dir_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED",
      [project_id, video](CaseConnection& conn, const std::string& case_dir) -> DbResult<json> {
        const std::vector<std::int64_t> positions = listed_file_positions(video);
        std::vector<Shot> dropped;
        // With no listed positions the query is skipped and dropped stays empty, so no shot file
        // is deleted.
        if (!positions.empty()) dropped = TRY(list_dropped_file_shots(conn, video.id, positions));
        TRY(save_video(conn, project_id, video, positions, static_cast<std::int64_t>(now_ms())));
        remove_case_files(case_dir, shots_file_paths(case_dir, dropped));
        std::optional<Video> stored = TRY(get_video(conn, video.id));
        if (!stored) return err("视频保存失败: " + video.id);
        return write_record(*stored);
      }));
}

Reply video_remove(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  return Reply::from(run_case_dir_db_task<void>(
      call.ctx(), "DB.DELETE_FAILED", [video_id](CaseConnection& conn, const std::string& case_dir) -> DbStatus {
        const std::vector<std::string> copies = TRY(list_in_case_copy_names(conn, video_id));
        const std::vector<Shot> shots = TRY(list_video_shots(conn, video_id));
        TRY(delete_video(conn, video_id));
        remove_case_files(case_dir, shots_file_paths(case_dir, shots));
        std::vector<std::string> copy_paths;
        const std::filesystem::path videos_dir = std::filesystem::path(case_dir) / kCaseVideosFolder;
        // "b.mp4" becomes CASE/videos/b.mp4. Joining an absolute name such as "/x/b.mp4" would
        // replace videos_dir altogether, so names with "/" are left out.
        for (const std::string& name : copies)
          if (name.find('/') == std::string::npos) copy_paths.push_back((videos_dir / name).string());
        remove_case_files(case_dir, copy_paths);
        return {};
      }));
}

}  // namespace

void register_video_save_commands(CommandRegistry& registry) {
  registry.add("video_add", video_add);
  registry.add("video_remove", video_remove);
}

}  // namespace vellicor
