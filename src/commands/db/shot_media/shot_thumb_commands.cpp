#include "commands/db/shot_media/shot_thumb_commands.h"

#include <atomic>
#include <thread>

#include "commands/db/db_frame.h"
#include "commands/db/shots/shot_files.h"
#include "commands/db/shot_media/shot_thumb_maker.h"
#include "commands/db/shot_media/shot_thumb_owners.h"
#include "db/repo/case_paths.h"
#include "db/repo/shot_media/shot_media_repo.h"
#include "db/repo/shots/shot_repo.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

// Images are decoded and scaled by up to this many threads at once; files
// are written and rows recorded one by one, in shot order.
unsigned image_threads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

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

// The thumbnails of rows [first, last) that need one, made in parallel;
// an empty entry for a row that needs none or whose image fails. A row needs
// one when its thumbnail is outdated or shared with another shot.
std::vector<std::optional<std::string>> make_chunk(const std::string& case_dir, const std::vector<ShotThumbRow>& rows,
                                                   const std::vector<bool>& shared, std::size_t first,
                                                   std::size_t last) {
  std::vector<std::optional<std::string>> out(last - first);
  std::atomic<std::size_t> next{first};
  auto work = [&] {
    for (std::size_t i = next++; i < last; i = next++) {
      const ShotThumbRow& row = rows[i];
      if (shared[i] || thumbnail_outdated(case_dir, row.rel_path, row.thumb_rel_path))
        out[i - first] = make_thumbnail_png(case_file_path(case_dir, row.rel_path));
    }
  };
  std::vector<std::jthread> helpers;
  for (unsigned t = 1; t < std::min<std::size_t>(image_threads(), last - first); ++t) helpers.emplace_back(work);
  work();
  return out;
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
      case_dir, TRY(with_case_db(db, std::nullopt, [](CaseConnection& conn) { return list_case_thumbnail_owners(conn); })));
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

  std::int64_t made = 0;
  const std::size_t chunk = 2 * image_threads();
  for (std::size_t first = 0; first < rows.size(); first += chunk) {
    const std::size_t last = std::min(rows.size(), first + chunk);
    std::vector<std::optional<std::string>> pngs = make_chunk(case_dir, rows, shared, first, last);
    for (std::size_t i = first; i < last; ++i) {
      const ShotThumbRow& row = rows[i];
      const std::optional<std::string>& png = pngs[i - first];
      if (!png) continue;
      const std::string& old = row.thumb_rel_path;
      const std::string stored = owners.claim(folder_text, thumb_file_name(row.name), row.rel_path, old);
      if (!store_thumbnail(case_dir, case_file_path(case_dir, stored), *png)) continue;
      TRY(with_case_db(db, std::nullopt,
                       [&](CaseConnection& conn) { return set_shot_thumb(conn, row.rel_path, stored); }));
      owners.move(row.rel_path, old, stored);
      // The old file goes unless it is the new one or another shot still shows it.
      if (!old.empty() && !owners.same_file(old, stored) && !owners.named_by_other(old, row.rel_path))
        remove_old_thumbnail(case_dir, old);
      ++made;
    }
  }
  return made;
}

Reply shots_backfill_thumbs(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_db_task<std::int64_t>(call.ctx(), "DB.SAVE_FAILED",
                                               [project_id](const DbHandles& db, Instant queued_at) {
                                                 return backfill(db, queued_at, project_id);
                                               }));
}

}  // namespace

void register_shot_thumb_commands(CommandRegistry& registry) {
  registry.add("shots_backfill_thumbs", shots_backfill_thumbs);
}

}  // namespace vellicor
