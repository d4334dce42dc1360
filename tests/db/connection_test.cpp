// The statement API of CaseConnection: reading rules, binding, single-row
// and list reads, transactions, and how paths reach SQLite.
#include "db/connection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "db_test_support.h"

namespace vellicor {
namespace {

using testing::TempDir;

// Gives a test its own database file with an empty table t. Column v has no declared type, so
// SQLite stores a value with the type it was bound with instead of converting it. Members are
// destroyed in reverse order, so conn_ goes before the folder that holds its file.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn_ = testing::open_plain(dir_.path() / "t.db");
    ASSERT_TRUE(conn_->exec("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v)").ok());
  }

  // Reads column 0 of "SELECT <expr>" with a reading rule; answers the
  // value as text ("absent" for an absent optional) or "error: <text>".
  template <class T>
  std::string read(const std::string& expr, DbResult<T> (Row::*rule)(int) const) {
    // The alias fixes the column name, which is why the expected errors end in "name: c". The rule
    // is a pointer to a Row method, applied to the single column.
    auto r = conn_->query_row<T>("SELECT " + expr + " AS c", {}, [&](const Row& row) { return (row.*rule)(0); });
    if (!r.ok()) return "error: " + r.error();
    return show(r.value());
  }
  static std::string show(const std::string& v) { return v; }
  static std::string show(std::int64_t v) { return std::to_string(v); }
  static std::string show(bool v) { return v ? "true" : "false"; }
  // %g drops a trailing fraction of zero, so 3.0 shows as "3".
  static std::string show(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }
  static std::string show(const json& v) { return v.dump(); }
  // Unwraps the optional and hands its value to the overload for the inner type.
  template <class T>
  static std::string show(const std::optional<T>& v) {
    return v ? show(*v) : "absent";
  }

  TempDir dir_;
  std::unique_ptr<CaseConnection> conn_;
};

TEST_F(ConnectionTest, ReadingRules) {
  EXPECT_EQ(read("'abc'", &Row::text), "abc");
  EXPECT_EQ(read("NULL", &Row::text), "error: Invalid column type Null at index: 0, name: c");
  EXPECT_EQ(read("1", &Row::text), "error: Invalid column type Integer at index: 0, name: c");
  // The cast relabels the byte as text without checking it, which yields a text value that is not
  // valid UTF-8.
  EXPECT_EQ(read("CAST(x'ff' AS TEXT)", &Row::text), "error: Invalid UTF-8 text at index: 0, name: c");
  EXPECT_EQ(read("NULL", &Row::optional_text), "absent");
  EXPECT_EQ(read("'中文'", &Row::optional_text), "中文");
  // The optional rules turn NULL alone into absent; a value of another type is still an error.
  EXPECT_EQ(read("x'00'", &Row::optional_text), "error: Invalid column type Blob at index: 0, name: c");

  // This is 2^53 + 1, which a double cannot hold, so a read that passed through floating point
  // would answer ...992.
  EXPECT_EQ(read("9007199254740993", &Row::integer), "9007199254740993");
  EXPECT_EQ(read("1.5", &Row::integer), "error: Invalid column type Real at index: 0, name: c");
  EXPECT_EQ(read("'1'", &Row::integer), "error: Invalid column type Text at index: 0, name: c");
  EXPECT_EQ(read("NULL", &Row::optional_integer), "absent");

  // Any nonzero integer counts as true, not just 1.
  EXPECT_EQ(read("2", &Row::flag), "true");
  EXPECT_EQ(read("0", &Row::flag), "false");
  EXPECT_EQ(read("NULL", &Row::flag), "error: Invalid column type Null at index: 0, name: c");
  EXPECT_EQ(read("NULL", &Row::optional_flag), "absent");

  // An integer is widened to a real, but text that looks like a number is refused.
  EXPECT_EQ(read("3", &Row::real), "3");
  EXPECT_EQ(read("2.5", &Row::real), "2.5");
  EXPECT_EQ(read("'2.5'", &Row::real), "error: Invalid column type Text at index: 0, name: c");
  EXPECT_EQ(read("NULL", &Row::optional_real), "absent");

  // Text that does not parse is no error: json_value answers JSON null and optional_json answers
  // absent. A column that is neither text nor NULL still fails, as the last case shows.
  EXPECT_EQ(read("'{\"a\":[1]}'", &Row::json_value), "{\"a\":[1]}");
  EXPECT_EQ(read("'not json'", &Row::json_value), "null");
  EXPECT_EQ(read("NULL", &Row::json_value), "null");
  EXPECT_EQ(read("'not json'", &Row::optional_json), "absent");
  EXPECT_EQ(read("'[]'", &Row::optional_json), "[]");
  EXPECT_EQ(read("5", &Row::json_value), "error: Invalid column type Integer at index: 0, name: c");
}

TEST_F(ConnectionTest, BindsByPositionAndChecksTheCount) {
  // One statement inserts five rows into an empty table, so both the change count and the last
  // rowid are 5.
  auto inserted = conn_->execute("INSERT INTO t (v) VALUES (?1), (?2), (?3), (?4), (?5)",
                                 {std::int64_t{7}, 2.5, "text", std::optional<std::string>{}, true});
  ASSERT_TRUE(inserted.ok()) << inserted.error();
  EXPECT_EQ(inserted.value(), 5);
  EXPECT_EQ(conn_->last_insert_rowid(), 5);
  // Shows how C++ values arrive in SQLite: an empty optional is bound as NULL and a bool as an
  // integer.
  EXPECT_EQ(testing::query_text(*conn_, "SELECT group_concat(typeof(v), ',') FROM t"),
            "integer,real,text,null,integer");

  // SQLite itself would treat an unbound parameter as NULL and insert a second row silently, so
  // the count has to be compared before the statement runs.
  auto too_few = conn_->execute("INSERT INTO t (v) VALUES (?1), (?2)", {1});
  ASSERT_FALSE(too_few.ok());
  EXPECT_EQ(too_few.error(), "Wrong number of parameters passed to query. Got 1, needed 2");
  auto too_many = conn_->execute("DELETE FROM t", {1});
  ASSERT_FALSE(too_many.ok());
  EXPECT_EQ(too_many.error(), "Wrong number of parameters passed to query. Got 1, needed 0");
}

TEST_F(ConnectionTest, RowReadsAndFailures) {
  ASSERT_TRUE(conn_->exec("INSERT INTO t (v) VALUES (1), (2), (NULL), (4)").ok());
  // A query without rows is an error for query_row, but a success holding an empty optional for
  // query_optional.
  auto none =
      conn_->query_row<std::int64_t>("SELECT v FROM t WHERE id > 99", {}, [](const Row& r) { return r.integer(0); });
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error(), kNoRowsText);
  auto optional = conn_->query_optional<std::int64_t>("SELECT v FROM t WHERE id > 99", {},
                                                      [](const Row& r) { return r.integer(0); });
  ASSERT_TRUE(optional.ok());
  EXPECT_FALSE(optional->has_value());

  // The third row fails its rule: the list read fails as a whole.
  auto list = conn_->query<std::int64_t>("SELECT v FROM t ORDER BY id", {}, [](const Row& r) { return r.integer(0); });
  ASSERT_FALSE(list.ok());
  EXPECT_EQ(list.error(), "Invalid column type Null at index: 0, name: v");

  auto bad_sql = conn_->query<std::int64_t>("SELECT nope FROM t", {}, [](const Row& r) { return r.integer(0); });
  ASSERT_FALSE(bad_sql.ok());
  EXPECT_EQ(bad_sql.error(), "no such column: nope");

  // Ids 1 and 2 match, hence two changes. The parameter list may be left out when the statement
  // takes none.
  ASSERT_TRUE(conn_->execute("UPDATE t SET v = 0 WHERE id <= 2").ok());
  EXPECT_EQ(conn_->changes(), 2);
}

TEST_F(ConnectionTest, TypedRowReadsTakeTheColumnsInTheOrderOfTheirTypes) {
  using Values = std::tuple<std::int64_t, std::optional<std::string>, double, bool>;
  auto read = [&](const std::string& select) {
    return conn_->query_row<Values>(select, {}, read_values<std::int64_t, std::optional<std::string>, double, bool>);
  };
  // The integer 1 is read as the double 1.0 and the integer 5 as true, by the same rules as the
  // single reads.
  auto values = read("SELECT 7 AS a, NULL AS b, 1 AS c, 5 AS d");
  ASSERT_TRUE(values.ok()) << values.error();
  EXPECT_EQ(*values, (Values{7, std::nullopt, 1.0, true}));

  // The first column its type refuses ends the read, named by its place.
  auto refused = read("SELECT 7 AS a, 'x' AS b, 'late' AS c, NULL AS d");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "Invalid column type Text at index: 2, name: c");

  auto one = conn_->query_row<std::string>("SELECT 'only' AS c", {}, read_value<std::string>);
  ASSERT_TRUE(one.ok()) << one.error();
  EXPECT_EQ(*one, "only");
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted) {
  {
    auto tx = Transaction::begin(*conn_);
    ASSERT_TRUE(tx.ok()) << tx.error();
    ASSERT_TRUE(conn_->exec("INSERT INTO t (v) VALUES (1)").ok());
  }
  // The Transaction went out of scope without a commit, so its insert is gone.
  EXPECT_EQ(testing::query_int(*conn_, "SELECT COUNT(*) FROM t"), 0);
  {
    auto tx = Transaction::begin(*conn_);
    ASSERT_TRUE(conn_->exec("INSERT INTO t (v) VALUES (1)").ok());
    ASSERT_TRUE(tx->commit().ok());
  }
  // The row survives the end of the block: after a commit the destructor has nothing left to roll
  // back.
  EXPECT_EQ(testing::query_int(*conn_, "SELECT COUNT(*) FROM t"), 1);
  // This transaction stays open while the second begin is tried. SQLite does not nest BEGIN, and
  // its own message comes back as the error.
  auto nested = Transaction::begin(*conn_);
  ASSERT_TRUE(nested.ok());
  auto second = Transaction::begin(*conn_);
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error(), "cannot start a transaction within a transaction");
}

TEST(SqlQuote, DoublesEmbeddedQuotes) {
  EXPECT_EQ(sql_quote("Quartz#Mill42"), "'Quartz#Mill42'");
  // Three quotes inside become six, and one more is put at either end.
  EXPECT_EQ(sql_quote("it's ''x"), "'it''s ''''x'");
  EXPECT_EQ(sql_quote(""), "''");
}

TEST(CaseConnectionOpen, PathsAreNeverReadAsUris) {
  TempDir dir;
  std::filesystem::path cwd = std::filesystem::current_path();
  // The name is relative, so the file lands in the temporary folder only while that is the working
  // directory.
  std::filesystem::current_path(dir.path());
  // Read as a URI this would open an in-memory database.
  auto conn =
      CaseConnection::open("file:x.db?mode=memory", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
  // Restored before the first ASSERT, because a failing ASSERT returns from the test and would
  // leave later tests in a deleted folder.
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(conn.ok()) << conn.error();
  ASSERT_TRUE(conn.value()->exec("CREATE TABLE a (x)").ok());
  // The whole string, query part included, became the file name, even though SQLITE_OPEN_URI was
  // passed.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "file:x.db?mode=memory"));
}

TEST(CaseConnectionOpen, FailuresLeaveNothingOpen) {
  TempDir dir;
  // The explicit length keeps the bytes after the NUL; built from the literal alone, the string
  // would end at "a". The reported position counts from zero.
  auto nul = CaseConnection::open(std::string("a\0b.db", 6), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  ASSERT_FALSE(nul.ok());
  EXPECT_EQ(nul.error(), "nul byte found in provided data at position: 1");
  // Without SQLITE_OPEN_CREATE a missing file is an error, and the attempt must not create it.
  auto missing = CaseConnection::open(dir.path() / "missing.db", SQLITE_OPEN_READONLY);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "unable to open database file");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.db"));
}

TEST(CaseConnectionOpen, TemporaryStorageStaysInMemory) {
  TempDir dir;
  auto conn = testing::open_plain(dir.path() / "t.db");
  // Value 2 is SQLite's MEMORY setting, which keeps temporary tables and indices out of files. The
  // busy timeout is in milliseconds, so a locked database is retried for up to five seconds before
  // the call fails.
  EXPECT_EQ(testing::query_int(*conn, "PRAGMA temp_store"), 2);
  EXPECT_EQ(testing::query_int(*conn, "PRAGMA busy_timeout"), 5000);
}

}  // namespace
}  // namespace vellicor
