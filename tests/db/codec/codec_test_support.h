// Helpers for the codec tests: a temporary directory, a connection through a
// cipher VFS, and the workload every writer (this VFS or an SQLCipher peer)
// runs so that their results can be compared.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vellicor::codec_test {

// The shared temporary folder, naming files inside it as SQLite takes them.
class TempDir : public testing::TempDir {
 public:
  std::string file(const std::string& name) const { return (path() / name).string(); }
};

// The outcome of running SQL: rows as "a|b" lines (NULL as an empty field),
// or the first error's code and message.
struct SqlResult {
  int code = SQLITE_OK;
  std::string error;
  std::string rows;
};

class Connection {
 public:
  // Opens `path` on `vfs` (null: SQLite's default VFS) and, when `key` is not
  // empty, issues PRAGMA key with it.
  Connection(const std::string& path, const char* vfs, const std::string& key);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return db_; }
  // Runs each statement in order, stopping at the first error.
  SqlResult run(const std::vector<std::string>& statements);
  SqlResult run(const std::string& statement) { return run(std::vector<std::string>{statement}); }

 private:
  sqlite3* db_ = nullptr;
};

// PRAGMA key for a passphrase, or for a raw key written x'<64 hex>'.
std::string key_pragma(const std::string& key);

// The workload. Setup selects the journal mode, a tiny page cache (so that
// transactions spill to the database or WAL before they commit) and no
// automatic checkpoint (so that committed frames stay in the WAL).
std::vector<std::string> setup_sql(const std::string& journal_mode);
// Three committed transactions: inserts; updates and inserts in one
// transaction that spills the same pages twice (so SQLite overwrites WAL
// frames in place and rewrites their checksums at commit); a checkpoint;
// deletes (in WAL mode they restart the WAL, so older frames with other
// salts follow the valid ones).
std::vector<std::string> committed_sql();
// A transaction that is left open: large enough to spill.
std::vector<std::string> uncommitted_sql();
// The content check: row count, every row, integrity check.
std::vector<std::string> dump_sql();
// What dump_sql answers after committed_sql, computed by plain SQLite.
std::string expected_dump();

// Equal dumps, or a failure naming the first differing line.
::testing::AssertionResult same_dump(const std::string& actual, const std::string& expected);

std::string read_file(const std::string& path);
bool contains(const std::string& haystack, const std::string& needle);
// Copies the database file and its -wal / -journal companions (not the -shm)
// to `to_db`: the files a crash leaves for the next process.
void copy_database(const std::string& from_db, const std::string& to_db);

}  // namespace vellicor::codec_test
