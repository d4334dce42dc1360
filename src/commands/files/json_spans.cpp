/*
 * Finds where JSON values begin and end in a text without building them, so that a fault found in
 * parsed data can be given a line and column. The array and object walkers rest on json_value_span
 * and need text that has already parsed as JSON. Offsets count bytes from the start of the whole
 * text.
 */
#include "commands/files/json_spans.h"

namespace vellicor {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skip_space(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_space(text[pos])) ++pos;
  return pos;
}

// One past the closing quote of the string that opens at pos.
std::size_t string_end(std::string_view text, std::size_t pos) {
  for (++pos; pos < text.size(); ++pos) {
    // Skips the escaped character, so the \" in "a\"b" does not end the string.
    if (text[pos] == '\\') ++pos;
    else if (text[pos] == '"') return pos + 1;
  }
  return text.size();
}

}  // namespace

JsonSpan json_value_span(std::string_view text, std::size_t pos) {
  pos = skip_space(text, pos);
  // With nothing but space left, the span is empty and lies at the end of the text.
  JsonSpan span{pos, pos};
  if (pos >= text.size()) return span;
  char c = text[pos];
  if (c == '"') {
    span.end = string_end(text, pos);
  } else if (c == '[' || c == '{') {
    // One depth serves both bracket kinds, which is enough when they are properly paired.
    int depth = 0;
    std::size_t i = pos;
    while (i < text.size()) {
      char d = text[i];
      if (d == '"') {
        // Strings are passed over whole, so brackets inside them do not change the depth.
        i = string_end(text, i);
        continue;
      }
      if (d == '[' || d == '{') ++depth;
      if ((d == ']' || d == '}') && --depth == 0) {
        ++i;
        break;
      }
      ++i;
    }
    span.end = i;
  } else {
    std::size_t i = pos;
    while (i < text.size() && !is_space(text[i]) && text[i] != ',' && text[i] != ']' && text[i] != '}') ++i;
    span.end = i;
  }
  return span;
}

std::vector<JsonSpan> json_array_elements(std::string_view text, JsonSpan array) {
  std::vector<JsonSpan> out;
  std::size_t pos = skip_space(text, array.begin + 1);
  while (pos < array.end && text[pos] != ']') {
    JsonSpan element = json_value_span(text, pos);
    out.push_back(element);
    pos = skip_space(text, element.end);
    if (pos < array.end && text[pos] == ',') pos = skip_space(text, pos + 1);
  }
  return out;
}

std::vector<JsonMember> json_object_members(std::string_view text, JsonSpan object) {
  std::vector<JsonMember> out;
  std::size_t pos = skip_space(text, object.begin + 1);
  while (pos < object.end && text[pos] == '"') {
    JsonMember member;
    member.key_end = string_end(text, pos);
    // The key is the raw text between the quotes, with escapes left undecoded. For "ts" opening at
    // 1, key_end is 5 and two characters are taken from 2.
    member.key = std::string(text.substr(pos + 1, member.key_end - pos - 2));
    pos = skip_space(text, member.key_end);
    member.value = json_value_span(text, pos + 1);  // after the ':'
    pos = skip_space(text, member.value.end);
    if (pos < object.end && text[pos] == ',') pos = skip_space(text, pos + 1);
    out.push_back(std::move(member));
  }
  return out;
}

std::string json_position_text(std::string_view text, std::size_t offset) {
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return " at line " + std::to_string(line) + " column " + std::to_string(offset - line_start);
}

}  // namespace vellicor
