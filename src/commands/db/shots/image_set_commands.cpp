/*
 * Offers the image set operations as commands. Each handler reads its one argument from the call,
 * runs a repository function inside run_case_dir_db_task and wraps the result as JSON for the
 * reply. The lambdas capture by value, so the task works on its own copy of the id. TRY leaves the
 * lambda early on a failure, before any JSON is built.
 */
#include "commands/db/shots/image_set_commands.h"

#include "commands/db/db_frame.h"
#include "commands/db/shots/shot_files.h"
#include "db/repo/shots/image_set_repo.h"

namespace vellicor {
namespace {

// The case directory is passed on exactly as received, while the videos folder is derived from it
// without trailing slashes.
CaseFolders case_folders(const std::string& case_dir) {
  return CaseFolders{case_dir, case_videos_dir(without_trailing_slashes(case_dir)).string()};
}

Reply image_set_create_shots(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  return Reply::from(run_case_dir_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [=](CaseConnection& conn, const std::string& case_dir) -> DbResult<json> {
        return json(TRY(create_image_set_shots(conn, case_folders(case_dir), video_id)));
      }));
}

Reply shot_remove_image_set(CommandCall& call) {
  const std::string rel_path = call.str("rel_path");
  // The directory is not used here, so its parameter has no name; this frame still makes the
  // command fail when no case directory is recorded, like its two neighbours.
  return Reply::from(run_case_dir_db_task<json>(call.ctx(), "DB.DELETE_FAILED",
                                                [=](CaseConnection& conn, const std::string&) -> DbResult<json> {
                                                  return json(TRY(remove_image_set_shot(conn, rel_path)));
                                                }));
}

Reply shot_repair_rel_paths(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  return Reply::from(run_case_dir_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [=](CaseConnection& conn, const std::string& case_dir) -> DbResult<json> {
        // Uses the same case_folders as creation, so both work from the same pair of folders.
        return json(TRY(repair_image_set_shot_paths(conn, case_folders(case_dir), video_id)));
      }));
}

}  // namespace

void register_image_set_commands(CommandRegistry& registry) {
  registry.add("image_set_create_shots", image_set_create_shots);
  registry.add("shot_remove_image_set", shot_remove_image_set);
  registry.add("shot_repair_rel_paths", shot_repair_rel_paths);
}

}  // namespace vellicor
