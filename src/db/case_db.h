// CaseDb: the managed case-database state. `conn` guards the one open
// connection (none until case_open); `case_dir` guards the open case's
// directory. Both are shared handles so blocking work can hold them past the
// command that started it. Lock order: conn before case_dir.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace vellicor {

class CaseConnection;  // the open encrypted connection (db/connection.h)

struct ConnSlot {
  std::mutex mutex;
  std::shared_ptr<CaseConnection> conn;  // empty when no case is open
};

struct DirSlot {
  std::mutex mutex;
  std::optional<std::filesystem::path> dir;  // empty when no case is open
};

struct CaseDb {
  std::shared_ptr<ConnSlot> conn = std::make_shared<ConnSlot>();
  std::shared_ptr<DirSlot> case_dir = std::make_shared<DirSlot>();
};

}  // namespace vellicor
