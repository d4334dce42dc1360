// Row readers of the case database for rows that are not records: each reads
// the columns of the current row in the order its type list names them, with
// the reading rules of db/connection.h (read_values), so the query's select
// list and the reader agree by order alone. A column that its rule does not
// accept fails the row with the database layer's type text; list reads
// (CaseConnection::query) stop at the first failing row. Records are read by
// their field tables (db/records/record_columns.h).
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "db/connection.h"

namespace vellicor {

using TextPair = std::pair<std::string, std::string>;
using IdTextPair = std::tuple<std::int64_t, std::string, std::string>;
using IntTriple = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
using IntPair = std::pair<std::int64_t, std::int64_t>;

DbResult<TextPair> text_pair_from_row(const Row& row);       // text, text
DbResult<IdTextPair> id_text_pair_from_row(const Row& row);  // integer, text, text
DbResult<IntTriple> int_triple_from_row(const Row& row);     // integer, integer, integer
DbResult<std::int64_t> id_from_row(const Row& row);          // integer
// (video id, tag id): text, integer.
DbResult<std::pair<std::string, std::int64_t>> video_category_from_row(const Row& row);
// integer, integer: e.g. (tag id, link creation time).
DbResult<IntPair> int_pair_from_row(const Row& row);

// The healing row: id (integer), origin_filepath, in_case_file_name,
// file_name (texts).
struct VideoFilePaths {
  std::int64_t id = 0;
  std::string origin_filepath;
  std::string in_case_file_name;
  std::string file_name;
};
DbResult<VideoFilePaths> video_file_paths_from_row(const Row& row);

}  // namespace vellicor
