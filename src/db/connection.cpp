/*
 * Runs SQL on one SQLite connection and hands every SQLite failure back as a text in the result
 * instead of throwing. Control goes from an opened connection to a prepared statement, then to
 * binding, stepping and reading the current row column by column. Column readers check the stored
 * kind first, so SQLite's own silent conversions do not take place; the one widening allowed is
 * integer to real. Statements and transactions keep raw pointers to the connection's state, so a
 * transaction must not outlive its connection. For a keyed database the key has to be set after
 * opening and before the first statement that reads the file.
 */
#include "db/connection.h"

#include <cstring>

#include "app/json_depth.h"
#include "db/case_db_vfs.h"

namespace vellicor {

namespace {

// SQLite has five storage kinds, so the default branch stands for SQLITE_BLOB.
const char* storage_name(int type) {
  switch (type) {
    case SQLITE_NULL:
      return "Null";
    case SQLITE_INTEGER:
      return "Integer";
    case SQLITE_FLOAT:
      return "Real";
    case SQLITE_TEXT:
      return "Text";
    default:
      return "Blob";
  }
}

// Decodes each sequence into its code point and judges the value as well as the byte pattern. The
// bytes C0 AF have a well-formed pattern but decode to 0x2F, which fits in one byte, so they are
// refused. Empty input is valid.
bool valid_utf8(const unsigned char* s, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    std::size_t len;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Must come before the continuation bytes are read: E2 82 at the end of the text has len 3
    // with only 2 bytes left, and the loop below would run past the buffer.
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Refuses values written with more bytes than they need, values above the Unicode maximum and
    // UTF-16 surrogates. ED A0 80, for example, decodes to 0xD800 and fails here.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

}  // namespace

std::string wrong_parameter_count_text(std::size_t got, int needed) {
  return "Wrong number of parameters passed to query. Got " + std::to_string(got) + ", needed " +
         std::to_string(needed);
}

// Doubling embedded quotes keeps the whole text inside one literal: O'Brien becomes 'O''Brien'.
// Empty text gives two quotes, a valid empty literal.
std::string sql_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

// Row ---------------------------------------------------------------------

int Row::column_count() const { return sqlite3_column_count(stmt_); }

// Reads the kind from the current row, so it has to run before any call that converts the column;
// the readers call it straight after their own kind check.
std::string Row::type_error(int i) const {
  const char* name = sqlite3_column_name(stmt_, i);
  return std::string("Invalid column type ") + storage_name(sqlite3_column_type(stmt_, i)) +
         " at index: " + std::to_string(i) + ", name: " + (name ? name : "");
}

DbResult<std::optional<std::string>> Row::optional_text(int i) const {
  int type = sqlite3_column_type(stmt_, i);
  if (type == SQLITE_NULL) return std::optional<std::string>{};
  // The kind is checked before sqlite3_column_text because that call would turn a number into text
  // in place, and the mismatch would go unnoticed.
  if (type != SQLITE_TEXT) return err(type_error(i));
  const unsigned char* p = sqlite3_column_text(stmt_, i);
  // Asked for after sqlite3_column_text, so the count belongs to the UTF-8 form that p points to.
  // Building the string from this length keeps embedded NUL characters.
  int n = sqlite3_column_bytes(stmt_, i);
  if (!valid_utf8(p, static_cast<std::size_t>(n))) {
    const char* name = sqlite3_column_name(stmt_, i);
    return err("Invalid UTF-8 text at index: " + std::to_string(i) + ", name: " + (name ? name : ""));
  }
  return std::optional<std::string>(std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)));
}

DbResult<std::string> Row::text(int i) const {
  // With NULL turned away here, a successful optional_text holds a value, which makes the
  // dereference at the end valid. integer and real rely on the same order.
  if (sqlite3_column_type(stmt_, i) == SQLITE_NULL) return err(type_error(i));
  DbResult<std::optional<std::string>> v = optional_text(i);
  if (!v.ok()) return err(std::move(v).error());
  return std::move(*v.value());
}

DbResult<std::optional<std::int64_t>> Row::optional_integer(int i) const {
  int type = sqlite3_column_type(stmt_, i);
  if (type == SQLITE_NULL) return std::optional<std::int64_t>{};
  if (type != SQLITE_INTEGER) return err(type_error(i));
  return std::optional<std::int64_t>(sqlite3_column_int64(stmt_, i));
}

DbResult<std::int64_t> Row::integer(int i) const {
  if (sqlite3_column_type(stmt_, i) == SQLITE_NULL) return err(type_error(i));
  return *TRY(optional_integer(i));
}

DbResult<std::optional<bool>> Row::optional_flag(int i) const {
  std::optional<std::int64_t> v = TRY(optional_integer(i));
  if (!v) return std::optional<bool>{};
  return std::optional<bool>(*v != 0);
}

DbResult<bool> Row::flag(int i) const { return TRY(integer(i)) != 0; }

DbResult<std::optional<double>> Row::optional_real(int i) const {
  int type = sqlite3_column_type(stmt_, i);
  if (type == SQLITE_NULL) return std::optional<double>{};
  // An integer is accepted because SQLite can yield one where a real is expected, as in an
  // expression over whole numbers. Beyond 2^53 the conversion may round.
  if (type == SQLITE_INTEGER) return std::optional<double>(static_cast<double>(sqlite3_column_int64(stmt_, i)));
  if (type != SQLITE_FLOAT) return err(type_error(i));
  return std::optional<double>(sqlite3_column_double(stmt_, i));
}

DbResult<double> Row::real(int i) const {
  if (sqlite3_column_type(stmt_, i) == SQLITE_NULL) return err(type_error(i));
  return *TRY(optional_real(i));
}

// A column of the wrong kind or with invalid UTF-8 is an error, while text that parse_stored_json
// discards counts as absent, so one bad JSON value does not fail the whole row.
DbResult<std::optional<json>> Row::optional_json(int i) const {
  DbResult<std::optional<std::string>> text = optional_text(i);
  if (!text.ok()) return err(std::move(text).error());
  if (!text.value()) return std::optional<json>{};
  const char* name = sqlite3_column_name(stmt_, i);
  json parsed = parse_stored_json(*text.value(), name ? std::string_view(name) : std::string_view("a column"));
  if (parsed.is_discarded()) return std::optional<json>{};
  return std::optional<json>(std::move(parsed));
}

// An absent value and a stored JSON null both come out as JSON null; callers that must tell them
// apart need optional_json.
DbResult<json> Row::json_value(int i) const {
  std::optional<json> v = TRY(optional_json(i));
  return v ? std::move(*v) : json(nullptr);
}

// Statement ---------------------------------------------------------------

DbStatus Statement::bind(const SqlParams& params) {
  // SQLite reports the highest parameter index, not the number of placeholders: a statement that
  // uses only ?3 needs 3 values. Without the check, missing values would silently be read as NULL.
  int needed = sqlite3_bind_parameter_count(stmt_.get());
  if (static_cast<int>(params.size()) != needed) return err(wrong_parameter_count_text(params.size(), needed));
  for (int i = 0; i < needed; ++i) {
    const SqlParam::Value& v = params[static_cast<std::size_t>(i)].value();
    int rc;
    // Parameters are numbered from 1 in SQLite but from 0 in the vector, hence i + 1 in each call.
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt_.get(), i + 1, *n);
    } else if (const auto* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt_.get(), i + 1, *d);
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      // SQLITE_TRANSIENT makes SQLite copy the text, so params may go away before the statement is
      // stepped. The explicit size keeps embedded NUL characters.
      rc = sqlite3_bind_text64(stmt_.get(), i + 1, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      rc = sqlite3_bind_null(stmt_.get(), i + 1);
    }
    if (rc != SQLITE_OK) return err(std::string(sqlite3_errmsg(db_)));
  }
  return {};
}

DbResult<bool> Statement::step() {
  int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return err(std::string(sqlite3_errmsg(db_)));
}

// CaseConnection ------------------------------------------------------------

DbResult<std::unique_ptr<CaseConnection>> CaseConnection::open(const std::filesystem::path& path, int flags) {
  std::string name = path.string();
  // c_str() would end at the NUL and a different, shorter path would be opened.
  if (auto nul = name.find('\0'); nul != std::string::npos)
    return err("nul byte found in provided data at position: " + std::to_string(nul));
  // This SQLite reads "file:" names as URIs even without SQLITE_OPEN_URI.
  if (name.rfind("file:", 0) == 0) name = "./" + name;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags & ~SQLITE_OPEN_URI, case_db_vfs());
  if (rc != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails. Its message is copied before the
    // close below frees it; without a handle, the text comes from the result code alone.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return err(std::move(message));
  }
  // The object owns the handle from here on, so a failure to set the timeout closes it through the
  // destructor.
  std::unique_ptr<CaseConnection> conn(new CaseConnection(db));
  TRY(conn->set_busy_timeout(5000));
  return conn;
}

// The _v2 form puts off the real close until statements still alive are finalised, so a Statement
// destroyed later does not touch a freed handle.
CaseConnection::~CaseConnection() { sqlite3_close_v2(db_); }

DbStatus CaseConnection::set_key(const std::string& passphrase) { return exec("PRAGMA key=" + sql_quote(passphrase)); }

DbStatus CaseConnection::set_busy_timeout(int ms) {
  if (sqlite3_busy_timeout(db_, ms) != SQLITE_OK) return err(last_error());
  return {};
}

// Stops at the first statement that fails; earlier ones in the batch keep their effect unless a
// transaction around them is rolled back.
DbStatus CaseConnection::exec(std::string_view sql) {
  // The view need not end in a NUL, which sqlite3_exec requires, so it is copied first.
  std::string text(sql);
  char* message = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return {};
  // The message is allocated by SQLite and has to be released with sqlite3_free, so it is copied
  // out first.
  std::string out = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return err(std::move(out));
}

DbResult<Statement> CaseConnection::prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  // Passing the length lets the view be unterminated. Only the first statement is compiled and
  // text after it is ignored; batches belong in exec.
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return err(last_error());
  }
  return Statement(stmt, db_);
}

DbResult<std::int64_t> CaseConnection::execute(std::string_view sql, const SqlParams& params) {
  Statement stmt = TRY(prepare(sql));
  TRY(stmt.bind(params));
  // Rows, such as those of a RETURNING clause, are discarded, but stepping has to go on until the
  // statement is done for it to complete.
  while (TRY(stmt.step())) {
  }
  // Meaningful after an INSERT, UPDATE or DELETE; other statements leave the count of an earlier
  // one in place.
  return changes();
}

std::int64_t CaseConnection::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }
std::int64_t CaseConnection::changes() const { return sqlite3_changes64(db_); }
std::string CaseConnection::last_error() const { return sqlite3_errmsg(db_); }

// Transaction ---------------------------------------------------------------

DbResult<Transaction> Transaction::begin(CaseConnection& conn) {
  // A deferred BEGIN takes no lock, so a busy database shows up at the first read or write inside
  // the transaction. BEGIN fails when one is already open, so transactions do not nest.
  TRY(conn.exec("BEGIN DEFERRED"));
  return Transaction(&conn);
}

// Clearing the source leaves one owner; otherwise the moved-from object's destructor would roll
// back the transaction just handed over.
Transaction::Transaction(Transaction&& other) noexcept : conn_(other.conn_) { other.conn_ = nullptr; }

Transaction::~Transaction() {
  // SQLite ends a transaction by itself after some errors, such as a full disk, and is then back
  // in autocommit mode, where ROLLBACK would fail. A destructor cannot report a failure, so the
  // result is dropped.
  if (conn_ && !sqlite3_get_autocommit(conn_->handle())) (void)conn_->exec("ROLLBACK");
}

DbStatus Transaction::commit() {
  // If COMMIT fails, conn_ stays set, so the caller may try again, or the destructor rolls back.
  // After success it is null, so commit must not be called a second time.
  TRY(conn_->exec("COMMIT"));
  conn_ = nullptr;
  return {};
}

}  // namespace vellicor
