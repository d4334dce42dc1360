/*
 * Parses a Range value by splitting it at the first dash: text before it selects a start position,
 * no text before it a suffix count. The result is clamped to the file size.
 */
#include "stream/byte_range.h"

#include <algorithm>

#include "stream/request_head.h"
#include "text/white_space.h"

namespace vellicor {

std::optional<ByteRange> parse_range_header(std::optional<std::string_view> value, std::uint64_t size) {
  if (!value) return std::nullopt;
  std::string_view text = trim_white_space(*value);
  if (!text.starts_with("bytes=")) return std::nullopt;
  text.remove_prefix(6);
  if (text.find(',') != std::string_view::npos) return std::nullopt;
  std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view before = text.substr(0, dash);
  std::string_view after = text.substr(dash + 1);

  if (!before.empty()) {
    std::optional<std::uint64_t> first = parse_u64_decimal(trim_white_space(before));
    if (!first || *first >= size) return std::nullopt;
    // Cannot wrap below zero: an empty file was refused above, since every first is >= 0.
    std::uint64_t last = size - 1;
    if (!after.empty()) {
      std::optional<std::uint64_t> end = parse_u64_decimal(trim_white_space(after));
      if (!end) return std::nullopt;
      last = std::min(*end, size - 1);
    }
    if (last < *first) return std::nullopt;
    return ByteRange{*first, last};
  }

  std::optional<std::uint64_t> count = parse_u64_decimal(trim_white_space(after));
  if (!count || *count == 0 || size == 0) return std::nullopt;
  // With size 100, "bytes=-30" gives 70 to 99, and "bytes=-500" gives 0 to 99 because the
  // comparison avoids an unsigned underflow.
  return ByteRange{*count > size ? 0 : size - *count, size - 1};
}

}  // namespace vellicor
