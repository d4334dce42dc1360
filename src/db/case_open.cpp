#include "db/case_open.h"

#include <system_error>

#include "db/case_db_path.h"
#include "db/migrations.h"
#include "db/passphrase.h"

namespace vellicor {

namespace fs = std::filesystem;

namespace {

// The page cache of the case connection, in KiB. Every page read from the
// file is decrypted, so with a cache smaller than the database a query that
// visits a large table out of its storage order (by an index) decrypts the
// same pages again and again. 64 MiB holds the whole database of a case of
// about 100,000 shots (20,000 take 10 MB); SQLite takes the memory only for
// pages it reads.
constexpr int kPageCacheKib = 64 * 1024;

// Steps 4 to 9: a keyed, migrated connection in WAL mode, or the step's text.
DbResult<std::unique_ptr<CaseConnection>> connect(const fs::path& path, const std::string& case_dir,
                                                  const std::optional<fs::path>& app_data) {
  if (path.string().find('\0') != std::string::npos)
    return err(std::string("创建案件目录失败: file name contained an unexpected NUL byte"));
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return err("创建案件目录失败: " + ec.message());

  auto opened = CaseConnection::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
  if (!opened.ok()) return err("打开数据库失败: " + opened.error());
  std::unique_ptr<CaseConnection> conn = std::move(opened).value();

  auto passphrase = load_case_db_passphrase(app_data);
  if (!passphrase.ok()) return err("设置数据库密钥失败: " + passphrase.error());
  if (auto r = conn->set_key(passphrase.value()); !r.ok()) return err("设置数据库密钥失败: " + r.error());
  if (auto r = conn->exec("PRAGMA journal_mode='WAL'"); !r.ok()) return err("设置 WAL 失败: " + r.error());
  if (auto r = conn->exec("PRAGMA foreign_keys='ON'"); !r.ok()) return err("开启外键失败: " + r.error());
  // Only a speed setting: a cache that cannot be sized leaves SQLite's default.
  (void)conn->exec("PRAGMA cache_size=-" + std::to_string(kPageCacheKib));
  if (auto r = migrate(*conn, case_dir); !r.ok()) return err("数据库迁移失败: " + r.error());
  return conn;
}

}  // namespace

Status open_case(const DbHandles& db, const std::string& case_dir, const std::optional<fs::path>& app_data,
                 const std::function<void(const std::string&)>& register_root) {
  fs::path path = case_db_path(case_dir);
  {
    std::lock_guard<std::mutex> lock(db.conn->mutex);
    if (db.conn->poisoned) return app_error_new(kOpenFailedCode, poisoned_lock_text());
    if (db.conn->conn) return app_error_new(kOpenFailedCode, kAlreadyOpen);
    PoisonOnThrow poison_guard(*db.conn);
    auto conn = connect(path, case_dir, app_data);
    if (!conn.ok()) return app_error_new(kOpenFailedCode, conn.error());
    db.conn->conn = std::move(conn).value();
  }
  register_root(case_dir);
  std::lock_guard<std::mutex> lock(db.case_dir->mutex);
  db.case_dir->dir = fs::path(case_dir);
  return {};
}

}  // namespace vellicor
