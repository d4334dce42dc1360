// Shared fixtures of the case-database tests: a fresh directory per test and
// plain databases built at a chosen schema version from the migration steps.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "db/connection.h"
#include "db/migrations.h"
#include "support/temp_dir.h"

namespace vellicor::testing {

// A connection without the case pragmas; keyed when a passphrase is given.
inline std::unique_ptr<CaseConnection> open_plain(const std::filesystem::path& file,
                                                  const std::optional<std::string>& passphrase = std::nullopt) {
  auto conn = CaseConnection::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  EXPECT_TRUE(conn.ok()) << conn.error();
  if (passphrase) {
    EXPECT_TRUE(conn.value()->set_key(*passphrase).ok());
  }
  // Fixtures need no durability; without syncs the many small step
  // transactions of the migration tests stay fast.
  EXPECT_TRUE(conn.value()->exec("PRAGMA synchronous=OFF").ok());
  return std::move(conn).value();
}

// A database as an older program version left it: the steps 1..version and
// that user_version, without the code steps.
inline std::unique_ptr<CaseConnection> database_at_version(
    const std::filesystem::path& file, int version, const std::optional<std::string>& passphrase = std::nullopt) {
  auto conn = open_plain(file, passphrase);
  for (int v = 1; v <= version; ++v) {
    auto r = conn->exec(migration_script(v));
    EXPECT_TRUE(r.ok()) << "step " << v << ": " << r.error();
  }
  EXPECT_TRUE(conn->exec("PRAGMA user_version = " + std::to_string(version)).ok());
  return conn;
}

inline std::int64_t query_int(CaseConnection& conn, const std::string& sql) {
  auto v = conn.query_row<std::int64_t>(sql, {}, [](const Row& row) { return row.integer(0); });
  EXPECT_TRUE(v.ok()) << sql << ": " << v.error();
  return v.ok() ? v.value() : -1;
}

inline std::string query_text(CaseConnection& conn, const std::string& sql) {
  auto v = conn.query_row<std::string>(sql, {}, [](const Row& row) { return row.text(0); });
  EXPECT_TRUE(v.ok()) << sql << ": " << v.error();
  return v.ok() ? v.value() : "<error>";
}

}  // namespace vellicor::testing
