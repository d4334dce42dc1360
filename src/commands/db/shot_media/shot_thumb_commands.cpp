#include "commands/db/shot_media/shot_thumb_commands.h"

#include "app/parallel_map.h"
#include "commands/db/db_frame.h"
#include "commands/db/shots/shot_files.h"
#include "commands/db/shot_media/shot_thumb_maker.h"
#include "commands/db/shot_media/shot_thumb_owners.h"
#include "db/repo/case_paths.h"
#include "db/repo/shot_media/shot_media_repo.h"
#include "db/repo/shots/shot_repo.h"
#include "fs/path_safety.h"
#include "image/image_file.h"
#include "platform/file_io.h"
#include "platform/machine.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

// Images are decoded and scaled by up to this many workers at once, within
// the decode memory budget; files are written and rows recorded one by one,
// in shot order.
constexpr std::size_t kMaxImageWorkers = 4;

std::string thumb_folder_text(const std::string& screenshot_dir) {
  if (screenshot_dir.empty()) return ".thumbs";
  std::string folder = screenshot_dir;
  while (folder.ends_with('/')) folder.pop_back();
  return folder + "/.thumbs";
}

std::string thumb_file_name(const std::string& name) {
  std::optional<std::string> last = last_name_component(name);
  return utf8_lossy(last ? *last : name);
}

void remove_old_thumbnail(const std::string& case_dir, const std::string& old_stored) {
  const std::string path = case_file_path(case_dir, old_stored);
  if (path_inside_case(case_dir, path)) (void)remove_file_at(path);
}

DbResult<std::int64_t> backfill(const DbHandles& db, Instant queued_at, const std::string& project_id) {
  const std::string case_dir = TRY(current_case_dir(*db.case_dir));
  const std::string screenshot_dir =
      TRY(with_case_db(db, queued_at, [&](CaseConnection& conn) { return project_screenshot_dir(conn, project_id); }));
  const std::vector<ShotThumbRow> rows =
      TRY(with_case_db(db, std::nullopt, [&](CaseConnection& conn) { return list_shot_thumb_rows(conn, project_id); }));
  if (rows.empty()) return std::int64_t{0};
  ThumbnailOwners owners(
      case_dir,
      TRY(with_case_db(db, std::nullopt, [](CaseConnection& conn) { return list_case_thumbnail_owners(conn); })));
  // Shots that share their thumbnail file with another shot are all remade
  // under names of their own; decided before any of them moves.
  std::vector<bool> shared(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    shared[i] = !rows[i].thumb_rel_path.empty() && owners.named_by_other(rows[i].thumb_rel_path, rows[i].rel_path);

  const std::string folder_text = thumb_folder_text(screenshot_dir);
  const std::string folder = case_file_path(case_dir, folder_text);
  if (folder_resolves_inside_case(case_dir, folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return err("创建缩略图目录失败: " + os_error_text(ec.value()));
  }

  // A row needs a new thumbnail when its own is outdated or shared with
  // another shot; the decision and the picture are made by the workers.
  const ParallelLimits limits = decode_limits(kMaxImageWorkers);
  const std::size_t window = limits.workers * 2;
  ParallelMap<std::optional<std::string>> thumbnails(limits);
  std::size_t submitted = 0;
  std::int64_t made = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (; submitted < rows.size() && thumbnails.pending() < window; ++submitted) {
      const ShotThumbRow& row = rows[submitted];
      std::filesystem::path image = case_file_path(case_dir, row.rel_path);
      const bool remake = shared[submitted];
      thumbnails.submit(decode_memory_estimate(image),
                        [case_dir, image, remake, rel_path = row.rel_path, thumb = row.thumb_rel_path] {
                          std::optional<std::string> png;
                          if (remake || thumbnail_outdated(case_dir, rel_path, thumb)) png = make_thumbnail_png(image);
                          return png;
                        });
    }
    // A picture whose thumbnail could not be made, even for want of memory,
    // keeps the one it has.
    std::optional<ParallelMap<std::optional<std::string>>::Outcome> outcome = thumbnails.take();
    if (!outcome || !outcome->ok() || !outcome->value()) continue;
    const std::string& png = *outcome->value();
    const ShotThumbRow& row = rows[i];
    const std::string& old = row.thumb_rel_path;
    const std::string stored = owners.claim(folder_text, thumb_file_name(row.name), row.rel_path, old);
    if (!store_thumbnail(case_dir, case_file_path(case_dir, stored), png)) continue;
    TRY(with_case_db(db, std::nullopt,
                     [&](CaseConnection& conn) { return set_shot_thumb(conn, row.rel_path, stored); }));
    owners.move(row.rel_path, old, stored);
    // The old file goes unless it is the new one or another shot still shows it.
    if (!old.empty() && !owners.same_file(old, stored) && !owners.named_by_other(old, row.rel_path))
      remove_old_thumbnail(case_dir, old);
    ++made;
  }
  return made;
}

Reply shots_backfill_thumbs(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_db_task<std::int64_t>(
      call.ctx(), "DB.SAVE_FAILED",
      [project_id](const DbHandles& db, Instant queued_at) { return backfill(db, queued_at, project_id); }));
}

}  // namespace

void register_shot_thumb_commands(CommandRegistry& registry) {
  registry.add("shots_backfill_thumbs", shots_backfill_thumbs);
}

}  // namespace vellicor
