#include "commands/db/case_admin/case_archive_commands.h"

#include <filesystem>

#include "app/task_frame.h"
#include "commands/db/shots/shot_files.h"
#include "commands/files/case_copies.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "db/case_db_openers.h"
#include "db/case_db_path.h"
#include "db/repo/case_paths.h"
#include "db/repo/row_readers.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

using AppData = std::optional<fs::path>;

constexpr const char* kRepointSql = "UPDATE video_files SET origin_filepath=?1, in_case_file_name=?2 WHERE id=?3";

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

std::string error_text(const std::error_code& ec) { return os_error_text(errno_of(ec)); }

// A copied video: the row to re-point, the origin path to store and the
// copy's name in DEST/videos.
struct Repoint {
  std::int64_t id = 0;
  std::string origin;
  std::string copy_name;
};

struct ArchiveTotals {
  std::uint64_t count = 0;
  std::uint64_t bytes = 0;
  std::vector<Repoint> repoints;
};

// The file a row names in the source: its in-case copy when it has an
// in-case name, else its origin path. An in-case name that is not a plain
// file name ("../../secret/key.txt") counts as missing, as it does for
// list_case_videos: it is never joined to the videos folder.
std::string source_candidate(const std::string& src_case_dir, const VideoFilePaths& row) {
  if (!is_blank(row.in_case_file_name) && is_plain_file_name(row.in_case_file_name))
    return path_text(case_videos_dir(src_case_dir) / row.in_case_file_name);
  return row.origin_filepath;
}

constexpr const char* kOpenCaseText = "该案件正在打开，不能在存档后删除源案件目录，请先关闭案件: ";

// The folder as its real path, or as written when it cannot be resolved.
fs::path real_or_written(const fs::path& dir) {
  std::error_code ec;
  fs::path canonical = fs::canonical(dir, ec);
  return ec ? dir : canonical;
}

// Whether the case open in the application is src or lies below it, so that
// removing src would delete it from under its open connection.
bool holds_open_case(const DirSlot& open_case, const std::string& src) {
  auto open_dir = current_case_dir(open_case);
  return open_dir.ok() && path_starts_with(real_or_written(open_dir.value()).string(), real_or_written(src).string());
}

// The name the copy should take: the row's file name (its last component,
// so a stored name can never point outside DEST/videos), else the source's
// own name, else "视频.bin".
std::string copy_target_name(const VideoFilePaths& row, const std::string& candidate) {
  if (!is_blank(row.file_name))
    if (std::optional<std::string> safe = is_safe_file_name(row.file_name)) return *safe;
  if (std::optional<std::string> last = last_name_component(candidate)) return utf8_lossy(*last);
  return "视频.bin";
}

// Copies every existing source video of the rows into videos_dir.
DbResult<ArchiveTotals> copy_videos(const std::string& src_case_dir, const std::vector<VideoFilePaths>& rows,
                                    const fs::path& videos_dir) {
  ArchiveTotals totals;
  for (const VideoFilePaths& row : rows) {
    const std::string candidate = source_candidate(src_case_dir, row);
    std::error_code ec;
    if (is_blank(candidate) || has_nul_byte(candidate) || !fs::is_regular_file(candidate, ec)) continue;
    const std::string name = unique_file_name(videos_dir, copy_target_name(row, candidate));
    const std::uintmax_t size = fs::file_size(candidate, ec);
    if (ec) return err("读取视频信息失败: " + error_text(ec));
    const fs::path target = videos_dir / name;
    if (auto copied = copy_file_contents(candidate, target); !copied.ok()) {
      fs::remove(target, ec);
      return err("复制视频失败: " + os_error_text(copied.error()));
    }
    totals.repoints.push_back({row.id, is_blank(row.origin_filepath) ? candidate : row.origin_filepath, name});
    totals.count += 1;
    totals.bytes += size;
  }
  return totals;
}

DbResult<std::vector<VideoFilePaths>> read_source_rows(const std::string& src_case_dir, const AppData& app_data) {
  auto conn = TRY(open_case_db(case_db_path(src_case_dir), CaseDbAccess::ReadOnly, app_data));
  return conn->query<VideoFilePaths>(
      "SELECT id, origin_filepath, in_case_file_name, file_name FROM video_files "
      "ORDER BY id",
      {}, video_file_paths_from_row);
}

DbStatus repoint_archive(const std::string& dest_case_dir, const std::vector<Repoint>& repoints,
                         const AppData& app_data) {
  auto conn = TRY(open_case_db(case_db_path(dest_case_dir), CaseDbAccess::ReadWriteExisting, app_data));
  if (!repoints.empty()) {
    TRY(conn->prepare(kRepointSql));
    for (const Repoint& r : repoints) {
      auto updated = conn->execute(kRepointSql, {r.origin, r.copy_name, r.id});
      if (!updated.ok()) return err("更新视频路径失败: " + updated.error());
    }
  }
  if (auto flagged = conn->execute("UPDATE case_info SET copy_videos_to_case=1"); !flagged.ok())
    return err("更新案件设置失败: " + flagged.error());
  return {};
}

DbResult<json> archive_case(const std::string& src, const std::string& dest, bool remove_source,
                            const AppData& app_data, const DirSlot& open_case) {
  if (remove_source && holds_open_case(open_case, src)) return err(kOpenCaseText + src);
  TRY(copy_dir_preflight(src, dest));
  const fs::path videos_dir = fs::path(dest) / kCaseVideosFolder;
  if (auto created = create_dirs(videos_dir); !created.ok())
    return err("创建原始视频目录失败: " + os_error_text(created.error()));
  const std::vector<VideoFilePaths> rows = TRY(read_source_rows(src, app_data));
  const ArchiveTotals totals = TRY(copy_videos(src, rows, videos_dir));
  TRY(repoint_archive(dest, totals.repoints, app_data));
  if (remove_source) {
    // The case may have been opened while the copy ran.
    if (holds_open_case(open_case, src)) return err(kOpenCaseText + src);
    std::error_code ec;
    fs::remove_all(src, ec);
    if (ec) return err("拷贝成功但删除源案件目录失败（案件仍留在仓库）：" + error_text(ec));
  }
  return json{{"videoCount", totals.count}, {"videoBytes", totals.bytes}, {"removedSource", remove_source}};
}

Reply archive_case_with_videos(CommandCall& call) {
  const std::string src = call.str("src_case_dir");
  const std::string dest = call.str("dest_case_dir");
  const bool remove_source = call.flag("remove_source");
  AppContext& ctx = call.ctx();
  const AppData app_data = ctx.paths.app_data;
  std::shared_ptr<DirSlot> open_case = ctx.case_db.case_dir;
  return Reply::from(run_framed<json>(
      [src, dest, remove_source, app_data, open_case]() -> Result<json> {
        auto report = archive_case(src, dest, remove_source, app_data, *open_case);
        if (!report.ok()) return app_error_new("CASE.ARCHIVE_FAILED", std::move(report).error());
        return std::move(report).value();
      },
      ctx.limits.archive, FrameTexts{"CASE.ARCHIVE_TIMEOUT", "存档超时", "DB.TASK_PANIC", "存档任务异常"},
      ctx.runtime->blocking()));
}

}  // namespace

void register_case_archive_commands(CommandRegistry& registry) {
  registry.add("archive_case_with_videos", archive_case_with_videos);
}

}  // namespace vellicor
