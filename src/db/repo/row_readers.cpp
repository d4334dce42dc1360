/*
 * Turns the current row of a query into plain pairs, tuples and small structs, so that queries for
 * anything but full records can pass one of these functions as their row callback.
 */
#include "db/repo/row_readers.h"

namespace vellicor {

DbResult<TextPair> text_pair_from_row(const Row& row) {
  // The inner parentheses keep the comma of the type list inside one macro argument.
  auto [a, b] = TRY((read_values<std::string, std::string>(row)));
  return TextPair{std::move(a), std::move(b)};
}

DbResult<IdTextPair> id_text_pair_from_row(const Row& row) {
  return read_values<std::int64_t, std::string, std::string>(row);
}

DbResult<IntTriple> int_triple_from_row(const Row& row) {
  return read_values<std::int64_t, std::int64_t, std::int64_t>(row);
}

DbResult<std::int64_t> id_from_row(const Row& row) { return read_value<std::int64_t>(row); }

DbResult<std::pair<std::string, std::int64_t>> video_category_from_row(const Row& row) {
  auto [video, tag] = TRY((read_values<std::string, std::int64_t>(row)));
  return std::pair<std::string, std::int64_t>{std::move(video), tag};
}

DbResult<IntPair> int_pair_from_row(const Row& row) {
  auto [a, b] = TRY((read_values<std::int64_t, std::int64_t>(row)));
  return IntPair{a, b};
}

DbResult<VideoFilePaths> video_file_paths_from_row(const Row& row) {
  // The two path texts sit side by side with the same type, so swapping them in a select list
  // would go unnoticed here.
  auto [id, origin, in_case, name] = TRY((read_values<std::int64_t, std::string, std::string, std::string>(row)));
  return VideoFilePaths{id, std::move(origin), std::move(in_case), std::move(name)};
}

}  // namespace vellicor
