/*
 * Inspects and repairs case folders given by path. Each handler copies its arguments out of the
 * call and passes a lambda to a task frame; the lambda opens its own connection, which closes when
 * the work returns. The scan turns every unreadable database into fallback values, while
 * validation, the copy setting and the healing stop at the first failure and report it. Scan and
 * healing answer failures as plain text, the other two under codes.
 */
#include "commands/db/case_admin/case_folder_commands.h"

#include <filesystem>

#include "app/task_frame.h"
#include "commands/db/plain_text_frame.h"
#include "db/case_db_openers.h"
#include "db/case_db_path.h"
#include "db/repo/video_path_healing.h"
#include "fs/path_safety.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

using AppData = std::optional<fs::path>;

// True when the metadata of path (links followed) reads as a regular file.
bool regular_file_exists(const fs::path& path) {
  // The error_code overload keeps a missing or unreadable path from throwing; it simply counts as
  // no regular file.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The first of _database/case.db and _database/案件.db that is a regular file.
std::optional<fs::path> scan_db_file(const fs::path& folder) {
  for (const char* name : {kCaseDbName, kLegacyCaseDbName}) {
    fs::path candidate = folder / kCaseDbFolder / name;
    if (regular_file_exists(candidate)) return candidate;
  }
  return std::nullopt;
}

// A created_ms of 0 also stands for an unknown time, as the scan fills it in when it falls back to
// the folder name.
struct ScanProfile {
  std::string name;
  std::int64_t created_ms = 0;
};

// The name and creation time of the first profile row, when the database
// opens (read-write, else read-only) and the row reads with a text name and
// a non-negative integer time.
std::optional<ScanProfile> read_scan_profile(const fs::path& db_file, const AppData& app_data) {
  // The read-only attempt covers databases that cannot be opened for writing. Neither flag set
  // contains SQLITE_OPEN_CREATE, so a scan cannot leave a new file behind.
  std::unique_ptr<CaseConnection> conn =
      open_case_db_for_scan(db_file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, app_data);
  if (!conn) conn = open_case_db_for_scan(db_file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, app_data);
  if (!conn) return std::nullopt;
  auto row = conn->query_row<ScanProfile>(
      "SELECT name, created_ms FROM case_info LIMIT 1", {}, [](const Row& r) -> DbResult<ScanProfile> {
        // The extra parentheses keep the commas of the template arguments from being taken as
        // separators between macro arguments.
        ScanProfile p = TRY((read_struct<ScanProfile, std::string, std::int64_t>(r)));
        // Refusing the time refuses the whole row: a profile ("A", -5) loses its name as well and
        // is listed under the folder name with 0.
        if (p.created_ms < 0) return err(std::string("negative created_ms"));
        return p;
      });
  if (!row.ok()) return std::nullopt;
  return std::move(row).value();
}

json scan_case_library(const std::string& root, const AppData& app_data) {
  json out = json::array();
  // System calls end a path at the first NUL, so such a root would list a different folder from
  // the one named.
  if (has_nul_byte(root)) return out;
  std::error_code ec;
  // A listing error ends the loop without throwing, and the entries gathered up to then are still
  // answered.
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path folder = fs::path(root) / it->path().filename();
    if (!fs::is_directory(folder, ec)) {
      // ec is shared with the listing, where an error ends the loop. One left by testing a single
      // entry, such as a dangling link, concerns that entry alone.
      ec.clear();
      continue;
    }
    std::optional<fs::path> db_file = scan_db_file(folder);
    if (!db_file) continue;
    std::optional<ScanProfile> profile = read_scan_profile(*db_file, app_data);
    // Name and time are replaced together: a row ("", 500) in folder "K1" gives "K1" and 0, not
    // "K1" and 500.
    if (!profile || profile->name.empty()) profile = ScanProfile{path_text(folder.filename()), 0};
    out.push_back({{"dir", path_text(folder)}, {"name", profile->name}, {"createdMs", profile->created_ms}});
  }
  return out;
}

Reply case_scan(CommandCall& call) {
  const std::string root = call.str("root");
  const AppData app_data = call.ctx().paths.app_data;
  // The lambda captures copies, not references to the call, because work that outlives the time
  // limit keeps running after the handler has answered.
  return run_plain_framed<json>(
      call.ctx(), [root, app_data]() -> DbResult<json> { return scan_case_library(root, app_data); },
      "扫描案件目录超时（可能是不可用的网络盘等），请重试", "扫描任务异常");
}

Status validate_case_folder(const std::string& case_dir, const AppData& app_data) {
  const fs::path db_file = case_db_path(case_dir);
  // Testing for the file before opening gives a folder without a database its own code instead of
  // the general open failure.
  if (!regular_file_exists(db_file)) return app_error_new("DB.NOT_A_CASE_DB", "缺少案件数据库（_database/case.db）");
  auto conn = open_case_db(db_file, CaseDbAccess::ReadOnly, app_data);
  if (!conn.ok()) return app_error_new("DB.OPEN_FAILED", conn.error());
  // The lambda is called on the spot so that TRY returns into first_row and not out of the
  // function; failures of prepare and of step then get the same prefix. SQLite may not read the
  // file until a statement needs it, so a wrong key or a foreign format can first show up here.
  // The value is true when a row exists.
  auto first_row = [&]() -> DbResult<bool> {
    Statement stmt = TRY(conn.value()->prepare("SELECT name FROM case_info LIMIT 1"));
    return stmt.step();
  }();
  if (!first_row.ok()) return app_error_new("DB.OPEN_FAILED", "案件库格式无法识别: " + first_row.error());
  if (!first_row.value()) return app_error_new("DB.NO_CASE_INFO", "案件库中没有案件信息");
  return {};
}

Reply case_validate(CommandCall& call) {
  const std::string case_dir = call.str("case_dir");
  const AppData app_data = call.ctx().paths.app_data;
  AppContext& ctx = call.ctx();
  return Reply::from(run_framed<void>(
      [case_dir, app_data] { return validate_case_folder(case_dir, app_data); }, ctx.limits.db,
      FrameTexts{"DB.TIMEOUT", "校验案件目录超时", "DB.TASK_PANIC", "导入校验失败"}, ctx.runtime->blocking()));
}

DbResult<bool> read_copy_setting(const std::string& case_dir, const AppData& app_data) {
  auto conn = TRY(open_case_db(case_db_path(case_dir), CaseDbAccess::ReadOnly, app_data));
  // COALESCE only replaces a NULL inside an existing row; with an empty table there is no row to
  // read, which is a failure and not false.
  auto flag = conn->query_row<std::int64_t>("SELECT COALESCE(copy_videos_to_case,0) FROM case_info LIMIT 1", {},
                                            read_value<std::int64_t>);
  if (!flag.ok()) return err("读取案件设置失败: " + flag.error());
  return flag.value() != 0;
}

Reply case_copy_setting(CommandCall& call) {
  const std::string case_dir = call.str("case_dir");
  const AppData app_data = call.ctx().paths.app_data;
  AppContext& ctx = call.ctx();
  return Reply::from(run_framed<json>(
      [case_dir, app_data]() -> Result<json> {
        auto copies = read_copy_setting(case_dir, app_data);
        if (!copies.ok()) return app_error_new("DB.READ_FAILED", std::move(copies).error());
        return json(copies.value());
      },
      ctx.limits.db, FrameTexts{"DB.TIMEOUT", "读取案件设置超时", "DB.TASK_PANIC", "读取任务异常"},
      ctx.runtime->blocking()));
}

Reply case_fix_video_paths(CommandCall& call) {
  const std::string case_dir = call.str("case_dir");
  const HealMode mode = call.flag("force") ? HealMode::Force : HealMode::MissingOnly;
  const AppData app_data = call.ctx().paths.app_data;
  return run_plain_framed<std::int64_t>(
      call.ctx(),
      [case_dir, mode, app_data]() -> DbResult<std::int64_t> {
        auto conn = TRY(open_case_db(case_db_path(case_dir), CaseDbAccess::ReadWriteExisting, app_data));
        return heal_video_paths(*conn, case_dir, mode);
      },
      "修正视频路径超时", "修正视频路径异常");
}

}  // namespace

void register_case_folder_commands(CommandRegistry& registry) {
  registry.add("case_scan", case_scan);
  registry.add("case_validate", case_validate);
  registry.add("case_copy_setting", case_copy_setting);
  registry.add("case_fix_video_paths", case_fix_video_paths);
}

}  // namespace vellicor
