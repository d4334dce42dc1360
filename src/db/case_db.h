// CaseDb: the managed case-database state. `conn` guards the one open
// connection (none until case_open); `case_dir` guards the open case's
// directory. Both are shared handles so blocking work can hold them past the
// command that started it. Lock order: conn before case_dir.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/result.h"

namespace vellicor {

class CaseConnection;  // the open encrypted connection (db/connection.h)

struct ConnSlot {
  std::mutex mutex;
  std::shared_ptr<CaseConnection> conn;  // empty when no case is open
  // Set when work failed abruptly (threw) while holding the lock; from then
  // on every attempt to take the connection fails (db/with_case_db.h).
  bool poisoned = false;
};

struct DirSlot {
  std::mutex mutex;
  std::optional<std::filesystem::path> dir;  // empty when no case is open
};

struct CaseDb {
  std::shared_ptr<ConnSlot> conn = std::make_shared<ConnSlot>();
  std::shared_ptr<DirSlot> case_dir = std::make_shared<DirSlot>();
};

inline constexpr const char* kCaseDirNotRecorded = "案件目录未记录，请先打开案件";

// A copy of the open case's directory, exactly as case_open received it,
// read under the case_dir lock only; or the failure text
// "案件目录未记录，请先打开案件" when no case is open. Never takes conn.
inline Result<std::string, std::string> current_case_dir(const DirSlot& slot) {
  std::lock_guard<std::mutex> lock(const_cast<DirSlot&>(slot).mutex);
  if (!slot.dir) return err(std::string(kCaseDirNotRecorded));
  return slot.dir->string();
}
inline Result<std::string, std::string> current_case_dir(const CaseDb& db) { return current_case_dir(*db.case_dir); }

}  // namespace vellicor
