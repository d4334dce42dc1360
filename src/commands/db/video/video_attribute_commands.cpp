/*
 * Changes single attributes of a video and the order of a project's videos. Renaming, moving the
 * position and marking as done all pass through set_and_reread, which writes one attribute and
 * then reads the video back within the same task. video_set_name and video_reorder skip the
 * re-read and answer null on success.
 */
#include "commands/db/db_frame.h"
#include "commands/db/video/video_record_commands.h"
#include "db/repo/video_repo.h"
#include "db/repo/video_write_repo.h"

namespace vellicor {
namespace {

// Sets one attribute and answers the stored video; an unknown id fails with
// "视频不存在: ID".
Reply set_and_reread(CommandCall& call, VideoAttribute attribute, SqlParam value) {
  const std::string video_id = call.str("video_id");
  return Reply::from(run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED",
                                            [video_id, attribute, value](CaseConnection& conn) -> DbResult<json> {
                                              // Built once, because both the write and the re-read
                                              // can find that the video is gone.
                                              const std::string missing = "视频不存在: " + video_id;
                                              // TRY passes on a database failure; a false result
                                              // means that the statement worked but no video had
                                              // the id.
                                              if (!TRY(set_video_attribute(conn, video_id, attribute, value)))
                                                return err(missing);
                                              std::optional<Video> stored = TRY(get_video(conn, video_id));
                                              // Guards the dereference below: a successful write
                                              // alone does not prove that the read returns a row.
                                              if (!stored) return err(missing);
                                              return write_record(*stored);
                                            }));
}

Reply video_reorder(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  const std::vector<std::string> video_ids = call.str_list("video_ids");
  // The project id and the whole id list go to one repository call, so the order is not written
  // video by video from here.
  return Reply::from(run_case_db_task<void>(
      call.ctx(), "DB.SAVE_FAILED",
      [project_id, video_ids](CaseConnection& conn) { return reorder_videos(conn, project_id, video_ids); }));
}

Reply video_set_name(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  const std::string name = call.str("name");
  // Answers null whether or not a video had that id.
  return Reply::from(
      run_case_db_task<void>(call.ctx(), "DB.SAVE_FAILED", [video_id, name](CaseConnection& conn) -> DbStatus {
        // Only a failure matters here; the returned flag is dropped, unlike in set_and_reread,
        // where false becomes an error.
        TRY(set_video_attribute(conn, video_id, VideoAttribute::Name, name));
        return {};
      }));
}

// Writes the same attribute as video_set_name, but fails for an unknown id and answers the stored
// video. Choose between the two by whether the caller needs to learn that the id is unknown.
Reply video_rename(CommandCall& call) { return set_and_reread(call, VideoAttribute::Name, call.str("name")); }

Reply video_set_position(CommandCall& call) {
  // The number is converted to SqlParam on the way in, so set_and_reread needs no overload per
  // type.
  return set_and_reread(call, VideoAttribute::Position, call.f64("position"));
}

Reply video_set_done(CommandCall& call) { return set_and_reread(call, VideoAttribute::Done, call.flag("done")); }

}  // namespace

void register_video_attribute_commands(CommandRegistry& registry) {
  registry.add("video_reorder", video_reorder);
  registry.add("video_set_name", video_set_name);
  registry.add("video_rename", video_rename);
  registry.add("video_set_position", video_set_position);
  registry.add("video_set_done", video_set_done);
}

}  // namespace vellicor
