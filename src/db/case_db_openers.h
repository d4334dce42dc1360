// Connections to a case folder's database that never enter CaseDb: for the
// commands that read or repair a case folder by path, with or without an open
// case. They set the key only: no journal-mode or foreign-key pragma, no
// migration; the file is used in whatever state it is. The caller owns the
// connection; dropping it closes it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "db/connection.h"

namespace vellicor {

// ReadWrite creates a missing file; ReadWriteExisting opens only a file that
// exists, for commands that must never leave a new database behind in a
// folder that had none.
enum class CaseDbAccess { ReadWrite, ReadWriteExisting, ReadOnly };

// Opens path read-write (created when missing), read-write when it exists,
// or read-only, busy timeout
// 5000 ms, keyed with the configured passphrase (db/passphrase.h, read from
// app_data). Failures: "打开案件库失败: E" (including a path with a NUL
// character) and "设置案件库密钥失败: E" (including an unusable passphrase
// setting); nothing stays open.
DbResult<std::unique_ptr<CaseConnection>> open_case_db(const std::filesystem::path& path, CaseDbAccess access,
                                                       const std::optional<std::filesystem::path>& app_data);

// Opens path with the caller's SQLITE_OPEN_* flags (SQLITE_OPEN_URI is
// ignored: a path is never read as a URI), busy timeout 1500 ms, keyed.
// Any failure gives nothing; no text is produced.
std::unique_ptr<CaseConnection> open_case_db_for_scan(const std::filesystem::path& path, int flags,
                                                      const std::optional<std::filesystem::path>& app_data);

}  // namespace vellicor
