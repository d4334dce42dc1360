// The open sequence of a case: the steps of case_open up to the point where
// the case is open (the snapshot that case_open answers is loaded afterwards,
// through with_case_db without a queue instant).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/result.h"
#include "db/with_case_db.h"

namespace vellicor {

inline constexpr const char* kOpenFailedCode = "DB.OPEN_FAILED";
inline constexpr const char* kAlreadyOpen = "已有打开的数据库，请先关闭";

// Opens the database of case_dir (the text exactly as the page sent it) and
// makes it the open case. In this order, each failure answering the AppError
// "DB.OPEN_FAILED" with the text shown:
//   1. the database path is case_db_path(case_dir);
//   2. `conn` is locked; poisoned: "db 锁失败: ...";
//   3. a case is already open: "已有打开的数据库，请先关闭" (it stays open);
//   4. CASE/_database is created with missing ancestors (0777 before the
//      umask): "创建案件目录失败: E";
//   5. the file is opened read-write, created when missing, never as a URI:
//      "打开数据库失败: E";
//   6. the key pragma with the configured passphrase (db/passphrase.h, read
//      from app_data): "设置数据库密钥失败: E";
//   7. PRAGMA journal_mode='WAL': "设置 WAL 失败: E" (a wrong passphrase or a
//      file that is no database fails here, as this is the first read);
//   8. PRAGMA foreign_keys='ON': "开启外键失败: E"; then the page cache is
//      sized for a whole case (PRAGMA cache_size; a failure there is ignored,
//      as only the speed depends on it);
//   9. migrate (db/migrations.h): "数据库迁移失败: E";
//  10. the connection is stored in `conn`, which is released;
//  11. register_root(case_dir) lets the media server serve the case;
//  12. case_dir is recorded in the `case_dir` slot.
// After a failure in steps 4 to 9 the new connection is closed and `conn`
// stays empty; what those steps wrote (folder, file, committed migration
// steps) stays on disk. An exception in steps 4 to 9 poisons `conn`.
Status open_case(const DbHandles& db, const std::string& case_dir, const std::optional<std::filesystem::path>& app_data,
                 const std::function<void(const std::string&)>& register_root);

}  // namespace vellicor
