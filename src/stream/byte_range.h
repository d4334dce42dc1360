// The one byte range of a read request (Range header), first and last byte
// inclusive, first <= last < file size.
//
// parse_range_header answers no range (the whole file is served with 200;
// there is no 416) when: there is no value; the trimmed value does not begin
// with "bytes=" exactly; the rest holds a comma (several ranges) or no "-";
// a number is no unsigned decimal; first >= size; last < first; a suffix
// count is 0 or the file is empty. "first-" runs to the end; a last byte past
// the end is cut to size - 1; "-count" takes the final count bytes (the whole
// file when count > size). Numbers are trimmed of white space.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vellicor {

struct ByteRange {
  std::uint64_t first;
  std::uint64_t last;

  std::uint64_t length() const { return last - first + 1; }
  bool operator==(const ByteRange&) const = default;
};

std::optional<ByteRange> parse_range_header(std::optional<std::string_view> value, std::uint64_t size);

}  // namespace vellicor
