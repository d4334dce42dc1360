/*
 * Lists the videos of a case folder named by the caller, whether or not it is the open case. The
 * handler runs read_case_videos in a plain frame with its own timeout and failure texts; that
 * function opens a read-only connection to the folder's database and keeps only the rows whose
 * file exists on disk.
 */
#include <filesystem>

#include "commands/db/video/video_record_commands.h"
#include "commands/db/plain_text_frame.h"
#include "db/case_db_openers.h"
#include "db/case_db_path.h"
#include "db/repo/case_paths.h"
#include "db/repo/row_readers.h"
#include "db/repo/video_file_repo.h"
#include "fs/path_safety.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

// The present video files of the case folder's database, as CaseVideoEntry
// objects.
DbResult<json> read_case_videos(const std::string& case_dir, const std::optional<std::filesystem::path>& app_data) {
  // The unique_ptr owns this connection, so it is released on every return, including a failed
  // query.
  std::unique_ptr<CaseConnection> conn = TRY(open_case_db(case_db_path(case_dir), CaseDbAccess::ReadOnly, app_data));
  // Read once before the loop, since the setting helps decide for every row which path is in
  // effect.
  const bool copies = case_copies_videos(*conn);
  const std::vector<TextPair> rows =
      TRY(conn->query<TextPair>("SELECT origin_filepath, in_case_file_name FROM video_files", {}, text_pair_from_row));
  json out = json::array();
  for (const auto& [origin, in_case] : rows) {
    const std::string path = effective_video_path(case_dir, origin, in_case, copies);
    std::error_code ec;
    // A missing or unreadable file is left out without failing the list.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    const std::optional<std::string> name = last_name_component(path);
    // The JSON library refuses to serialize invalid UTF-8, so path and name are converted first; a
    // path without a last component gets a fixed name.
    out.push_back({{"srcPath", utf8_lossy(path)}, {"name", name ? utf8_lossy(*name) : std::string("视频")}});
  }
  return out;
}

Reply list_case_videos(CommandCall& call) {
  const std::string case_dir = call.str("case_dir");
  const std::optional<std::filesystem::path> app_data = call.ctx().paths.app_data;
  return run_plain_framed<json>(
      call.ctx(), [case_dir, app_data] { return read_case_videos(case_dir, app_data); }, "读取视频清单超时",
      "读取视频清单异常");
}

}  // namespace

void register_case_video_list_commands(CommandRegistry& registry) {
  registry.add("list_case_videos", list_case_videos);
}

}  // namespace vellicor
