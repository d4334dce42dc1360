// The stored columns of a record and the values a write binds to them.
//
// ColumnValues(record) lists every field of R's table that has a stored
// column (record_columns.h), in table order, each with the parameter its
// writing rule gives (column_param in db/connection.h); nested lists and
// columns derived by an expression are not listed. A repository narrows the
// list to the columns its statement writes (without) and replaces the values
// the record does not decide, such as an owner's id or a stamp (set). The
// statement's column list, its placeholders and its parameters then all come
// from the one list, so every value is bound to its own column's placeholder
// and a column added to the table is written by every whole-record write.
//
// without(), set() and the kept columns of upsert() name columns of the list;
// a name the list does not hold is a fault of the calling code, not of its
// input, and throws std::logic_error (the dispatcher answers it as a failed
// command).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "db/records/record_json.h"

namespace vellicor {

class ColumnValues {
 public:
  template <JsonRecord R>
  explicit ColumnValues(const R& record) {
    for (const FieldSpec<R>& spec : RecordSchema<R>::fields()) {
      if (spec.stored_column.empty()) continue;
      columns_.push_back(spec.stored_column);
      spec.to_column(record, values_);
    }
  }

  // Leaves the named columns out of the write.
  ColumnValues& without(std::initializer_list<std::string_view> columns);
  // Binds `value` to the column in place of the record's own value.
  ColumnValues& set(std::string_view column, SqlParam value);

  // `head` (e.g. "INSERT INTO t" or "INSERT OR IGNORE INTO t") followed by
  // " (c1,...,cn) VALUES (?1,...,?n)", with the values bound.
  BoundSql insert(std::string_view head) const { return insert_then(head, {}); }
  // "UPDATE table SET c1=?k+1,...,cn=?k+n WHERE where", where `where` refers
  // to the k `keys` as ?1..?k; the keys are bound first, then the values.
  BoundSql update(std::string_view table, std::string_view where, SqlParams keys) const;
  // insert(head) followed by " ON CONFLICT(conflict) DO UPDATE SET
  // c1=excluded.c1,..." over the listed columns except `kept`: a row that
  // exists takes the new values of all other columns.
  BoundSql upsert(std::string_view head, std::string_view conflict, std::initializer_list<std::string_view> kept) const;

  const std::vector<std::string_view>& columns() const { return columns_; }

 private:
  std::size_t index_of(std::string_view column) const;
  BoundSql insert_then(std::string_view head, std::string_view tail) const;

  std::vector<std::string_view> columns_;
  SqlParams values_;
};

}  // namespace vellicor
