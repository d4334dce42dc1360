// Nesting limits for JSON taken from outside: arguments of a call and values
// read back from storage. Reading, copying and writing a JSON value recurse
// once per level of nesting, so a value nested tens of thousands of levels
// deep would overflow the stack; such values are refused before anything
// uses them.
//
// Depth counts arrays and objects: a scalar has depth 0, [] and {} depth 1,
// [[1]] depth 2.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_error.h"

namespace vellicor {

inline constexpr std::size_t kMaxJsonDepth = 256;

// The reason given when a value nests deeper than kMaxJsonDepth:
// "JSON nested deeper than 256 levels".
std::string json_too_deep_text();

// True when value nests deeper than limit. Looks at most limit + 1 levels
// down, so it is safe on any value.
bool json_nests_deeper(const json& value, std::size_t limit = kMaxJsonDepth);

// True when the JSON text nests deeper than limit: counts "[" and "{"
// against "]" and "}" outside strings without parsing, so it is safe on any
// text, well-formed or not.
bool json_text_nests_deeper(std::string_view text, std::size_t limit = kMaxJsonDepth);

// JSON text from outside parsed without building anything nested deeper
// than the limit.
struct LimitedJson {
  // The parsed value, with every container that would open deeper than
  // the limit left out with all it holds (its key or its place in an array
  // goes with it); discarded (is_discarded()) when the text is not JSON.
  json value;
  // Where the first value nesting too deep stands: the keys of the objects
  // around it, outermost first (an array adds no key). Nothing when the
  // whole text stays within the limit.
  std::optional<std::vector<std::string>> too_deep_at;
};

// Parses text, counting depth as json_nests_deeper does for the whole text;
// the parse never recurses, so it is safe on any text.
LimitedJson parse_json_within(std::string_view text, std::size_t limit = kMaxJsonDepth);

// Parses JSON text read back from storage (a case database column, a file):
// the value, or a discarded value (is_discarded()) when the text does not
// parse or nests deeper than limit. A value refused for its depth is
// reported on standard error as
//   "stored JSON of WHAT nested deeper than 256 levels; read as no value"
// so a record written by an older build or by hand still reads, without the
// value, instead of overflowing the stack later.
json parse_stored_json(std::string_view text, std::string_view what, std::size_t limit = kMaxJsonDepth);

}  // namespace vellicor
