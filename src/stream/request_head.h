// Reading the head of one media-server request.
//
// The head is everything up to and including the first CR LF CR LF. It is
// read as UTF-8 (ill-formed bytes become U+FFFD) and split into lines at LF
// (a CR before the LF is dropped). The request line gives `method` (first
// word, "GET" when the line is empty) and `target` (second word, "/" when
// missing); words are separated by Unicode White_Space. Every further line
// with a colon is a header: name before the first colon, value after it,
// both trimmed of white space. The last `range` header (name compared without
// ASCII case) gives `range`; the last `content-length` header gives
// `content_length`, absent when its value is no unsigned decimal number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// Request heads longer than this (terminator included) are refused with 431.
inline constexpr std::size_t kMaxHeadBytes = 64 * 1024;

struct MediaRequest {
  std::string method = "GET";
  std::string target = "/";
  std::optional<std::string> range;
  std::optional<std::uint64_t> content_length;
};

// Unsigned decimal: one optional leading "+", then one or more ASCII digits
// and nothing else; absent on anything else or on overflow of 64 bits.
std::optional<std::uint64_t> parse_u64_decimal(std::string_view text);

// Same length and the same bytes apart from ASCII letter case.
bool eq_ignore_ascii_case(std::string_view word, std::string_view expected);

// The index just past the first CR LF CR LF that starts at or after `from`;
// absent when there is none.
std::optional<std::size_t> find_head_end(std::string_view buffer, std::size_t from = 0);

MediaRequest parse_request_head(std::string_view head);

// The log line of a request, "REQ <method> <target>": when the target has a
// second slash, the text between its first and second slash (the token
// segment) is left out, both slashes kept. Any other occurrence of `token`
// in the line is removed as well, so the log never carries the token.
std::string request_log_line(const MediaRequest& request, std::string_view token);

}  // namespace vellicor
