// CaseConnection: one open SQLite connection to a case database, and the
// small statement API that every repository function uses.
//
// Failures are texts (DbResult): SQLite's own message for a failed prepare,
// bind, step or open, or one of the fixed texts below for a column of the
// wrong kind, a query without rows or a wrong parameter count. Statements are
// prepared anew for every call and finalised when the call ends; nothing is
// cached between calls. A connection is used by one thread at a time (it is
// opened without SQLite's own mutex; CaseDb's `conn` lock or the owning
// command provides the exclusion).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/app_error.h"
#include "app/result.h"

namespace vellicor {

template <class T>
using DbResult = Result<T, std::string>;
using DbStatus = Result<void, std::string>;

// Texts of the statement API for failures that are not SQLite's own.
inline constexpr const char* kNoRowsText = "Query returned no rows";
// "Wrong number of parameters passed to query. Got G, needed N".
std::string wrong_parameter_count_text(std::size_t got, int needed);

// A value bound to a positional parameter (?1, ?2, ...): NULL, a 64-bit
// integer, a float or a text. An absent optional binds NULL; a bool binds 0
// or 1.
class SqlParam {
 public:
  using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

  SqlParam(std::nullopt_t) {}
  SqlParam(std::nullptr_t) {}
  SqlParam(bool v) : value_(std::int64_t{v ? 1 : 0}) {}
  SqlParam(int v) : value_(std::int64_t{v}) {}
  SqlParam(long v) : value_(std::int64_t{v}) {}
  SqlParam(long long v) : value_(std::int64_t{v}) {}
  SqlParam(double v) : value_(v) {}
  SqlParam(std::string v) : value_(std::move(v)) {}
  SqlParam(std::string_view v) : value_(std::string(v)) {}
  SqlParam(const char* v) : value_(std::string(v)) {}
  template <class T>
  SqlParam(const std::optional<T>& v) {
    if (v) value_ = SqlParam(*v).value_;
  }

  const Value& value() const { return value_; }

 private:
  Value value_;
};

using SqlParams = std::vector<SqlParam>;

// An SQL statement with its positional parameters.
struct BoundSql {
  std::string sql;
  SqlParams params;
};

// The current row of a statement. Columns are taken by position (0-based)
// and converted by one of the reading rules; a stored value of a kind the
// rule does not accept, or text that is not valid UTF-8, fails with
// "Invalid column type KIND at index: I, name: NAME" or
// "Invalid UTF-8 text at index: I, name: NAME".
class Row {
 public:
  explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}

  DbResult<std::string> text(int i) const;                          // TEXT
  DbResult<std::optional<std::string>> optional_text(int i) const;  // NULL or TEXT
  DbResult<std::int64_t> integer(int i) const;                      // INTEGER
  DbResult<std::optional<std::int64_t>> optional_integer(int i) const;
  DbResult<bool> flag(int i) const;  // INTEGER, true when nonzero
  DbResult<std::optional<bool>> optional_flag(int i) const;
  DbResult<double> real(int i) const;  // INTEGER or REAL
  DbResult<std::optional<double>> optional_real(int i) const;
  // NULL or TEXT parsed as JSON; NULL, text that does not parse and text
  // nested deeper than kMaxJsonDepth (reported, see parse_stored_json) give
  // JSON null (json_value) or absent (optional_json).
  DbResult<json> json_value(int i) const;
  DbResult<std::optional<json>> optional_json(int i) const;

  int column_count() const;

 private:
  std::string type_error(int i) const;
  sqlite3_stmt* stmt_;
};

// The reading rule that follows from a value's type: std::string text,
// std::int64_t integer, bool flag, double real, json json_value, and each of
// them in std::optional its optional_ form.
template <class T>
DbResult<T> read_column(const Row& row, int i) {
  if constexpr (std::is_same_v<T, std::string>) return row.text(i);
  else if constexpr (std::is_same_v<T, std::optional<std::string>>) return row.optional_text(i);
  else if constexpr (std::is_same_v<T, std::int64_t>) return row.integer(i);
  else if constexpr (std::is_same_v<T, std::optional<std::int64_t>>) return row.optional_integer(i);
  else if constexpr (std::is_same_v<T, bool>) return row.flag(i);
  else if constexpr (std::is_same_v<T, std::optional<bool>>) return row.optional_flag(i);
  else if constexpr (std::is_same_v<T, double>) return row.real(i);
  else if constexpr (std::is_same_v<T, std::optional<double>>) return row.optional_real(i);
  else if constexpr (std::is_same_v<T, json>) return row.json_value(i);
  else if constexpr (std::is_same_v<T, std::optional<json>>) return row.optional_json(i);
  else static_assert(sizeof(T) == 0, "no reading rule for this type");
}

// The parameter that stores a value of type T in its column, the writing
// rule that mirrors read_column: text, integer, flag (0 or 1) and real as
// they are, an absent optional as NULL; a JSON value as its text, and an
// optional JSON value that is absent or JSON null as NULL.
template <class T>
SqlParam column_param(const T& value) {
  if constexpr (std::is_same_v<T, json>) return SqlParam(value.dump());
  else if constexpr (std::is_same_v<T, std::optional<json>>)
    return value && !value->is_null() ? SqlParam(value->dump()) : SqlParam(nullptr);
  else return SqlParam(value);
}

// A row of one column (a count, an id, a name), read by the rule of T.
template <class T>
DbResult<T> read_value(const Row& row) {
  return read_column<T>(row, 0);
}

// A row of as many columns as Ts, in the order of the select list, each read
// by the rule of its type; the first column that fails ends the read.
template <class... Ts>
DbResult<std::tuple<Ts...>> read_values(const Row& row) {
  std::tuple<Ts...> values;
  std::optional<std::string> failure;
  int column = 0;
  auto read_next = [&](auto& value) {
    auto read = read_column<std::decay_t<decltype(value)>>(row, column++);
    if (!read.ok()) {
      failure = std::move(read).error();
      return false;
    }
    value = std::move(read).value();
    return true;
  };
  std::apply([&](auto&... each) { (read_next(each) && ...); }, values);
  if (failure) return err(std::move(*failure));
  return values;
}

// A row read by read_values<Ts...> into the aggregate S, whose members take
// the columns in order.
template <class S, class... Ts>
DbResult<S> read_struct(const Row& row) {
  return std::make_from_tuple<S>(TRY(read_values<Ts...>(row)));
}

// A prepared statement; finalised when it goes out of scope.
class Statement {
 public:
  explicit Statement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt, &sqlite3_finalize), db_(db) {}

  // Binds the parameters by position; their number must equal the number
  // the statement declares.
  DbStatus bind(const SqlParams& params);
  // One step: true when a row is available (read it with row()), false
  // when the statement has run to its end.
  DbResult<bool> step();
  Row row() const { return Row(stmt_.get()); }

 private:
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt_;
  sqlite3* db_;
};

class CaseConnection {
 public:
  // Opens the database file at path with the given SQLITE_OPEN_* flags
  // through the case-database VFS. SQLITE_OPEN_URI is always cleared and a
  // relative path that would read as a URI ("file:...") is opened as
  // "./file:...", so a path is only ever a path. The VFS keeps temporary
  // tables and sorters in memory (no plaintext temporary files); the
  // connection has a busy timeout of 5000 ms. Fails with SQLite's message,
  // or with "nul byte found in provided data at position: N" for a path
  // holding a NUL character; nothing stays open on failure.
  static DbResult<std::unique_ptr<CaseConnection>> open(const std::filesystem::path& path, int flags);

  ~CaseConnection();
  CaseConnection(const CaseConnection&) = delete;
  CaseConnection& operator=(const CaseConnection&) = delete;

  // Issues the key pragma with the passphrase as a quoted SQL literal. The
  // passphrase is not verified here: a wrong one fails the first statement
  // that reads the file with "file is not a database".
  DbStatus set_key(const std::string& passphrase);
  // Changes the busy timeout.
  DbStatus set_busy_timeout(int ms);

  // Runs a batch of statements (comments allowed, results discarded).
  DbStatus exec(std::string_view sql);
  DbResult<Statement> prepare(std::string_view sql);
  // Runs one statement with its parameters to its end; answers the number
  // of rows it changed.
  DbResult<std::int64_t> execute(std::string_view sql, const SqlParams& params = {});
  DbResult<std::int64_t> execute(const BoundSql& statement) { return execute(statement.sql, statement.params); }

  // All rows of a query, mapped in order; the first row that fails to map
  // ends the read with its text and no list.
  template <class T>
  DbResult<std::vector<T>> query(std::string_view sql, const SqlParams& params,
                                 const std::function<DbResult<T>(const Row&)>& map) {
    Statement stmt = TRY(prepare(sql));
    TRY(stmt.bind(params));
    std::vector<T> out;
    while (TRY(stmt.step())) out.push_back(TRY(map(stmt.row())));
    return out;
  }
  // The first row of a query, mapped, or nothing when there is none.
  template <class T>
  DbResult<std::optional<T>> query_optional(std::string_view sql, const SqlParams& params,
                                            const std::function<DbResult<T>(const Row&)>& map) {
    Statement stmt = TRY(prepare(sql));
    TRY(stmt.bind(params));
    if (!TRY(stmt.step())) return std::optional<T>{};
    return std::optional<T>(TRY(map(stmt.row())));
  }
  // The first row of a query, mapped; no row fails with kNoRowsText.
  template <class T>
  DbResult<T> query_row(std::string_view sql, const SqlParams& params,
                        const std::function<DbResult<T>(const Row&)>& map) {
    std::optional<T> row = TRY(query_optional<T>(sql, params, map));
    if (!row) return err(std::string(kNoRowsText));
    return std::move(*row);
  }

  std::int64_t last_insert_rowid() const;
  // Rows changed by the most recent INSERT, UPDATE or DELETE.
  std::int64_t changes() const;
  // SQLite's message for the last failure on this connection.
  std::string last_error() const;

  sqlite3* handle() const { return db_; }

 private:
  explicit CaseConnection(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

// A transaction: begun with "BEGIN DEFERRED", ended by commit(); rolled back
// when it is dropped before a successful commit.
class Transaction {
 public:
  static DbResult<Transaction> begin(CaseConnection& conn);
  Transaction(Transaction&& other) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();

  DbStatus commit();

 private:
  explicit Transaction(CaseConnection* conn) : conn_(conn) {}
  CaseConnection* conn_;  // null once committed or moved from
};

// The passphrase as an SQL string literal: single quotes around it, every
// embedded single quote doubled.
std::string sql_quote(std::string_view text);

}  // namespace vellicor
