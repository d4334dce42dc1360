// Where the parts of a JSON text lie, for error messages that name a line
// and column. The text must already have been parsed successfully: these
// helpers find boundaries, they do not validate.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

struct JsonSpan {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the value's last byte
};

struct JsonMember {
  std::string key;          // as written, escapes not decoded
  std::size_t key_end = 0;  // one past the key's closing quote
  JsonSpan value;
};

// The span of the value that starts at or after pos (white space skipped).
JsonSpan json_value_span(std::string_view text, std::size_t pos);
// The elements of the array whose span is given.
std::vector<JsonSpan> json_array_elements(std::string_view text, JsonSpan array);
// The members of the object whose span is given, in text order.
std::vector<JsonMember> json_object_members(std::string_view text, JsonSpan object);

// " at line L column C" for the position just after offset bytes: L counts
// from 1, C is the number of bytes of that line before the position.
std::string json_position_text(std::string_view text, std::size_t offset);

}  // namespace vellicor
