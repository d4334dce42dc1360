#include "app/json_depth.h"

#include <iostream>

namespace vellicor {

std::string json_too_deep_text() {
  return "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

bool json_nests_deeper(const json& value, std::size_t limit) {
  if (!value.is_structured()) return false;
  if (limit == 0) return true;
  for (const json& item : value)
    if (json_nests_deeper(item, limit - 1)) return true;
  return false;
}

bool json_text_nests_deeper(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > limit) return true;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return false;
}

json parse_stored_json(std::string_view text, std::string_view what, std::size_t limit) {
  if (json_text_nests_deeper(text, limit)) {
    std::cerr << "stored JSON of " << what << " nested deeper than " << limit << " levels; read as no value\n";
    return json(json::value_t::discarded);
  }
  return json::parse(text, nullptr, false);
}

}  // namespace vellicor
