/*
 * Tells a plain column name from an SQL expression, by ASCII characters alone; empty text counts
 * as plain.
 */
#include "db/records/record_columns.h"

#include <algorithm>

namespace vellicor::record_detail {

bool is_column_name(std::string_view column) {
  return std::all_of(column.begin(), column.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace vellicor::record_detail
