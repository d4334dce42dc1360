/*
 * Provides the fixed SQL workload of the codec tests, a thin SQLite connection to run it on, and
 * the means to compare outcomes. Connection::run flattens result rows into text, so dumps from
 * different engines compare as plain strings. expected_dump replays the committed script in memory
 * as the reference, and same_dump reports where another dump departs from it. Setup statements go
 * first, then the committed ones, then the uncommitted ones when a crash is wanted.
 */
#include "db/codec/codec_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vellicor::codec_test {

Connection::Connection(const std::string& path, const char* vfs, const std::string& key) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  if (rc != SQLITE_OK) throw std::runtime_error(std::string("open failed: ") + sqlite3_errstr(rc));
  // The key has to be set before a statement reads the database. A wrong key goes unnoticed here
  // and surfaces at the first read, as SQLITE_NOTADB.
  if (!key.empty()) {
    SqlResult r = run(key_pragma(key));
    if (r.code != SQLITE_OK) throw std::runtime_error("PRAGMA key failed: " + r.error);
  }
}

Connection::~Connection() { sqlite3_close_v2(db_); }

SqlResult Connection::run(const std::vector<std::string>& statements) {
  SqlResult result;
  for (const std::string& text : statements) {
    const char* sql = text.c_str();
    while (*sql != '\0') {
      sqlite3_stmt* stmt = nullptr;
      // Prepare compiles one statement and moves sql past it, so a string holding several is
      // worked through in turn.
      int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, &sql);
      if (rc == SQLITE_OK && stmt == nullptr) continue;  // only whitespace or a comment left
      while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
          if (i > 0) result.rows += '|';
          const unsigned char* value = sqlite3_column_text(stmt, i);
          // NULL adds no text but keeps its separator: (1, NULL, 'a') becomes 1||a.
          if (value != nullptr) result.rows += reinterpret_cast<const char*>(value);
        }
        result.rows += '\n';
      }
      // After a failed prepare stmt is null and this does nothing. After a failed step it leaves
      // the error on the handle, where sqlite3_errmsg reads it below.
      sqlite3_finalize(stmt);
      if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        result.code = rc;
        result.error = sqlite3_errmsg(db_);
        return result;
      }
    }
  }
  return result;
}

std::string key_pragma(const std::string& key) {
  // A raw key x'...' is itself quoted, so it goes in double quotes.
  if (key.rfind("x'", 0) == 0) return "PRAGMA key = \"" + key + "\";";
  return "PRAGMA key = '" + key + "';";
}

namespace {

// Inserts ids first to last inclusive. The padding is 40 to 639 zeros, cut from the 1000 that hex
// gives: id 1 gets 77, id 17 gets 69. Values depend on the id and tag alone, so engines agree on
// them.
std::string insert_rows(int first, int last, const std::string& tag) {
  std::ostringstream sql;
  sql << "WITH RECURSIVE s(i) AS (SELECT " << first << " UNION ALL SELECT i + 1 FROM s WHERE i < " << last
      << ") INSERT INTO t(id, v) SELECT i, printf('row %d " << tag
      << " %s', i, substr(hex(zeroblob(500)), 1, 40 + (i * 37) % 600)) FROM s;";
  return sql.str();
}

}  // namespace

std::vector<std::string> setup_sql(const std::string& journal_mode) {
  return {"PRAGMA journal_mode = " + journal_mode + ";", "PRAGMA cache_size = 10;", "PRAGMA wal_autocheckpoint = 0;"};
}

// Leaves 2000 rows: 2200 inserted, less the 200 multiples of 11. The order matters: ' updated' is
// added before ids above 1500 exist, while ' again' reaches those too.
std::vector<std::string> committed_sql() {
  return {"CREATE TABLE IF NOT EXISTS t(id INTEGER PRIMARY KEY, v TEXT NOT NULL);",
          insert_rows(1, 1500, "first"),
          "BEGIN;",
          "UPDATE t SET v = v || ' updated' WHERE id % 7 = 0;",
          insert_rows(1501, 2200, "second"),
          "UPDATE t SET v = v || ' again' WHERE id % 5 = 0;",
          "COMMIT;",
          "PRAGMA wal_checkpoint;",
          "DELETE FROM t WHERE id % 11 = 0;"};
}

// The update also hits committed rows, so an incomplete rollback shows up in old rows as well as
// in extra ones.
std::vector<std::string> uncommitted_sql() {
  return {"BEGIN;", insert_rows(2201, 6000, "uncommitted"), "UPDATE t SET v = 'uncommitted' WHERE id % 3 = 0;"};
}

std::vector<std::string> dump_sql() {
  return {"SELECT count(*) FROM t;", "SELECT id, v FROM t ORDER BY id;", "PRAGMA integrity_check;"};
}

std::string expected_dump() {
  Connection plain(":memory:", nullptr, "");
  SqlResult setup = plain.run(committed_sql());
  if (setup.code != SQLITE_OK) throw std::runtime_error(setup.error);
  return plain.run(dump_sql()).rows;
}

::testing::AssertionResult same_dump(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::istringstream a(actual);
  std::istringstream e(expected);
  std::string line_a;
  std::string line_e;
  for (int n = 1;; ++n) {
    bool more_a = static_cast<bool>(std::getline(a, line_a));
    bool more_e = static_cast<bool>(std::getline(e, line_e));
    // Texts that differ only in a final newline split into the same lines, so both sides then show
    // <end>.
    if (!more_a || !more_e || line_a != line_e) {
      return ::testing::AssertionFailure()
             << "dumps differ at line " << n << ": got \"" << (more_a ? line_a.substr(0, 80) : "<end>")
             << "\", expected \"" << (more_e ? line_e.substr(0, 80) : "<end>") << "\"";
    }
  }
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// The -shm can be left out because SQLite rebuilds it from the WAL.
void copy_database(const std::string& from_db, const std::string& to_db) {
  for (const char* suffix : {"", "-wal", "-journal"}) {
    std::filesystem::path from = from_db + suffix;
    if (std::filesystem::exists(from)) {
      std::filesystem::copy_file(from, to_db + suffix, std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace vellicor::codec_test
