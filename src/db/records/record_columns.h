// The case-database side of a record's field table. A field that names its
// column is read from a query row by the reading rule of its member's type
// (read_column in db/connection.h), and the select list and the row reader
// both follow the order of the table: the column of the i-th such field is
// the i-th entry of the select list, so adding or moving a field cannot make
// a reader take another field's column. A field whose column is a plain name
// is also stored there by a whole-record write, with the writing rule of its
// member's type (column_param; see column_values.h); a field read through an
// expression is stored only when the table names its column as well.
// Fields without a column (a record's nested lists) keep their defaults when
// a row is read and are not written.
#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"
#include "db/records/record_json.h"

namespace vellicor {

namespace record_detail {
// True for a plain column name (letters, digits, '_').
bool is_column_name(std::string_view column);
}  // namespace record_detail

// The field description `spec` with its value read from `column` into
// `member`; a plain column name is also the column a write stores it in.
template <class R, class T>
FieldSpec<R> in_column(FieldSpec<R> spec, T R::*member, std::string_view column) {
  spec.column = column;
  spec.from_column = [member](const Row& row, int i, R& record) -> DbStatus {
    record.*member = TRY(read_column<T>(row, i));
    return {};
  };
  if (record_detail::is_column_name(column)) spec.stored_column = column;
  spec.to_column = [member](const R& record, SqlParams& params) { params.push_back(column_param(record.*member)); };
  return spec;
}

// A field (record_json.h) stored in `column`.
template <class R, class T>
FieldSpec<R> field(std::string_view key, T R::*member, std::string_view column) {
  return in_column(field(key, member), member, column);
}

// A defaulted text field (record_json.h) stored in `column`.
template <class R>
FieldSpec<R> defaulted_field(std::string_view key, std::string R::*member, std::string fallback,
                             std::string_view column) {
  return in_column(defaulted_field(key, member, std::move(fallback)), member, column);
}

// A defaulted text field stored in `column` and read through
// `read_expression`, an expression over that column (e.g. one that gives the
// default for NULL).
template <class R>
FieldSpec<R> defaulted_field(std::string_view key, std::string R::*member, std::string fallback,
                             std::string_view column, std::string_view read_expression) {
  FieldSpec<R> spec = defaulted_field(key, member, std::move(fallback), read_expression);
  spec.stored_column = column;
  return spec;
}

// The select list of R's columns in table order, joined by ",". A plain
// column name is written after `qualifier` (e.g. "t."); an expression is
// written as it stands, so one that names a table must agree with the query.
template <JsonRecord R>
std::string select_list(std::string_view qualifier = {}) {
  std::string out;
  for (const FieldSpec<R>& spec : RecordSchema<R>::fields()) {
    if (spec.column.empty()) continue;
    if (!out.empty()) out += ',';
    if (record_detail::is_column_name(spec.column)) out.append(qualifier);
    out.append(spec.column);
  }
  return out;
}

// The record in the current row of a query that selects select_list<R>();
// the first column its rule does not accept fails the row with the database
// layer's text.
template <JsonRecord R>
DbResult<R> record_from_row(const Row& row) {
  R record{};
  int index = 0;
  for (const FieldSpec<R>& spec : RecordSchema<R>::fields()) {
    if (spec.column.empty()) continue;
    TRY(spec.from_column(row, index++, record));
  }
  return record;
}

}  // namespace vellicor
