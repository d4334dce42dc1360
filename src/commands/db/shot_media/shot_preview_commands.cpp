/*
 * Measures the preview image of a project's shots from the files on disk. The rows are read in one
 * connection step, and the files are opened only after it has ended, so slow disks don't hold the
 * connection. For each row measure is tried on the thumbnail path and then on the shot's own path.
 */
#include "commands/db/shot_media/shot_preview_commands.h"

#include <algorithm>

#include "commands/db/db_frame.h"
#include "db/repo/case_paths.h"
#include "db/repo/shot_media/shot_media_repo.h"
#include "image/image_header.h"

namespace vellicor {
namespace {

// Takes the stored path by value because it rewrites the separators in it. An empty path, an
// unreadable header and a zero side all give nullopt, which is what lets the caller move on to the
// next candidate.
std::optional<ImageSize> measure(const std::string& case_dir, std::string stored) {
  if (stored.empty()) return std::nullopt;
  std::replace(stored.begin(), stored.end(), '\\', '/');
  std::optional<ImageSize> size = image_size_by_extension(join_case_path(case_dir, stored));
  if (!size || size->width == 0 || size->height == 0) return std::nullopt;
  return size;
}

Reply shots_preview_dims(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [project_id](const DbHandles& db, Instant queued_at) -> DbResult<json> {
        const std::string case_dir = TRY(current_case_dir(*db.case_dir));
        const std::vector<ShotPreviewRow> rows = TRY(with_case_db(
            db, queued_at, [&](CaseConnection& conn) { return list_shot_preview_rows(conn, project_id); }));
        json out = json::array();
        for (const ShotPreviewRow& row : rows) {
          std::optional<ImageSize> size = measure(case_dir, row.thumb_rel_path);
          if (!size) size = measure(case_dir, row.rel_path);
          if (size) out.push_back({{"shotId", row.id}, {"w", size->width}, {"h", size->height}});
        }
        return out;
      }));
}

}  // namespace

void register_shot_preview_commands(CommandRegistry& registry) {
  registry.add("shots_preview_dims", shots_preview_dims);
}

}  // namespace vellicor
