/*
 * Turns a record's column list into INSERT, UPDATE and upsert statements with their parameters.
 * columns_ and values_ run in parallel, so entry i of one belongs to entry i of the other, and
 * each change must keep them aligned. Callers first narrow the list or replace values, then build
 * a statement; building leaves the object unchanged, so it can serve several statements.
 */
#include "db/records/column_values.h"

#include <algorithm>
#include <stdexcept>

namespace vellicor {

std::size_t ColumnValues::index_of(std::string_view column) const {
  const auto it = std::find(columns_.begin(), columns_.end(), column);
  if (it == columns_.end()) throw std::logic_error("no column " + std::string(column) + " in this write");
  return static_cast<std::size_t>(it - columns_.begin());
}

ColumnValues& ColumnValues::without(std::initializer_list<std::string_view> columns) {
  for (std::string_view column : columns) {
    // Looked up anew for each name, because every erase shifts the positions behind it.
    const std::size_t i = index_of(column);
    columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(i));
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return *this;
}

ColumnValues& ColumnValues::set(std::string_view column, SqlParam value) {
  values_[index_of(column)] = std::move(value);
  return *this;
}

BoundSql ColumnValues::insert_then(std::string_view head, std::string_view tail) const {
  std::string names;
  std::string marks;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) {
      names += ',';
      marks += ',';
    }
    names.append(columns_[i]);
    marks += "?" + std::to_string(i + 1);
  }
  std::string sql(head);
  sql += " (" + names + ") VALUES (" + marks + ")";
  sql.append(tail);
  return {std::move(sql), values_};
}

BoundSql ColumnValues::update(std::string_view table, std::string_view where, SqlParams keys) const {
  std::string sql = "UPDATE " + std::string(table) + " SET ";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) sql += ',';
    sql.append(columns_[i]);
    // Numbering goes on after the keys: with one key and the columns a and b this gives
    // "a=?2,b=?3", which matches the order in which the parameters are joined below.
    sql += "=?" + std::to_string(keys.size() + i + 1);
  }
  sql += " WHERE ";
  sql.append(where);
  keys.insert(keys.end(), values_.begin(), values_.end());
  return {std::move(sql), std::move(keys)};
}

BoundSql ColumnValues::upsert(std::string_view head, std::string_view conflict,
                              std::initializer_list<std::string_view> kept) const {
  // Called only for its throw: a misspelt kept name would otherwise match nothing, and the column
  // meant to be kept would be overwritten.
  for (std::string_view column : kept) index_of(column);
  std::string tail = " ON CONFLICT(" + std::string(conflict) + ") DO UPDATE SET ";
  // The index cannot decide the comma here, since the leading columns may be kept ones.
  bool first = true;
  for (std::string_view column : columns_) {
    if (std::find(kept.begin(), kept.end(), column) != kept.end()) continue;
    if (!first) tail += ',';
    first = false;
    tail.append(column);
    tail += "=excluded.";
    tail.append(column);
  }
  return insert_then(head, tail);
}

}  // namespace vellicor
