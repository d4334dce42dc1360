/*
 * Opens a case database by path and sets its key before handing the connection to the caller. Both
 * openers share the key step and differ in reporting: one names the step that failed, the other
 * gives only a null pointer.
 */
#include "db/case_db_openers.h"

#include "db/passphrase.h"

namespace vellicor {

namespace fs = std::filesystem;

namespace {

DbStatus apply_key(CaseConnection& conn, const std::optional<fs::path>& app_data) {
  std::string passphrase = TRY(load_case_db_passphrase(app_data));
  return conn.set_key(passphrase);
}

}  // namespace

DbResult<std::unique_ptr<CaseConnection>> open_case_db(const fs::path& path, CaseDbAccess access,
                                                       const std::optional<fs::path>& app_data) {
  int flags = SQLITE_OPEN_READONLY;
  // NOMUTEX turns off SQLite's own lock on the connection, so two threads must not use it at once.
  if (access == CaseDbAccess::ReadWrite) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (access == CaseDbAccess::ReadWriteExisting) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  auto conn = CaseConnection::open(path, flags);
  if (!conn.ok()) return err("打开案件库失败: " + conn.error());
  // Returning here destroys the connection held in conn, which closes the database.
  if (auto keyed = apply_key(**conn, app_data); !keyed.ok()) return err("设置案件库密钥失败: " + keyed.error());
  return std::move(conn).value();
}

std::unique_ptr<CaseConnection> open_case_db_for_scan(const fs::path& path, int flags,
                                                      const std::optional<fs::path>& app_data) {
  auto conn = CaseConnection::open(path, flags);
  if (!conn.ok()) return nullptr;
  (void)conn.value()->set_busy_timeout(1500);
  if (!apply_key(*conn.value(), app_data).ok()) return nullptr;
  return std::move(conn).value();
}

}  // namespace vellicor
