/*
 * Turns the bytes of a request head into a MediaRequest, and a MediaRequest into a log line.
 * find_head_end locates the end of the head; parse_request_head then repairs the text, splits it
 * into lines, takes two words off the first and matches header names on the rest. Malformed input
 * raises no error: a field that cannot be filled keeps its default or stays absent. The functions
 * share no state.
 */
#include "stream/request_head.h"

#include <vector>

#include "text/utf8.h"
#include "text/white_space.h"

namespace vellicor {

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Splits off the first White_Space-separated word of `text`.
std::string_view take_word(std::string_view& text) {
  text = trim_start_white_space(text);
  // The word ends at the first position where trimming would remove something, so multi-byte white
  // space separates words too.
  std::size_t end = 0;
  while (end < text.size() && trim_start_white_space(text.substr(end)).size() == text.size() - end) ++end;
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    // A CR is dropped only in front of an LF; a last line without an LF keeps its CR.
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

}  // namespace

std::optional<std::uint64_t> parse_u64_decimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so nothing wraps: after 1844674407370955161 a further 5 gives
    // exactly UINT64_MAX and passes, while a 6 is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool eq_ignore_ascii_case(std::string_view word, std::string_view expected) {
  if (word.size() != expected.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (ascii_lower(word[i]) != ascii_lower(expected[i])) return false;
  return true;
}

std::optional<std::size_t> find_head_end(std::string_view buffer, std::size_t from) {
  // The terminator can straddle two reads, so a caller resuming a search must set `from` three
  // bytes before the newly received data.
  std::size_t at = buffer.find("\r\n\r\n", from);
  if (at == std::string_view::npos) return std::nullopt;
  return at + 4;
}

MediaRequest parse_request_head(std::string_view head) {
  // The lines are views into this string, so it must outlive them; the request stores copies.
  const std::string text = utf8_lossy(head);
  const std::vector<std::string_view> lines = split_lines(text);
  MediaRequest request;
  if (lines.empty()) return request;

  std::string_view first = lines.front();
  std::string_view method = take_word(first);
  std::string_view target = take_word(first);
  if (!method.empty()) request.method = method;
  if (!target.empty()) request.target = target;

  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::size_t colon = lines[i].find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = trim_white_space(lines[i].substr(0, colon));
    std::string_view value = trim_white_space(lines[i].substr(colon + 1));
    if (eq_ignore_ascii_case(name, "range")) request.range = std::string(value);
    else if (eq_ignore_ascii_case(name, "content-length")) request.content_length = parse_u64_decimal(value);
  }
  return request;
}

std::string request_log_line(const MediaRequest& request, std::string_view token) {
  std::string target = request.target;
  std::size_t first = target.find('/');
  std::size_t second = first == std::string::npos ? std::string::npos : target.find('/', first + 1);
  // "/abc/file" becomes "//file".
  if (second != std::string::npos) target.erase(first + 1, second - first - 1);
  std::string line = "REQ " + request.method + " " + target;
  // An empty token would match at every position and erase nothing, so the loop would never end.
  if (!token.empty())
    for (std::size_t at = line.find(token); at != std::string::npos; at = line.find(token, at))
      line.erase(at, token.size());
  return line;
}

}  // namespace vellicor
