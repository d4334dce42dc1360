/*
 * Trims Unicode white space directly on UTF-8 bytes, without decoding the whole text. Both
 * directions rest on white_at, which measures one character from its first byte; the results are
 * views into the caller's text, so that text must outlive them.
 */
#include "text/white_space.h"

#include <cstdint>

namespace vellicor {

namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::uint8_t at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// Byte length of the white-space character that starts at i, or 0.
std::size_t white_at(std::string_view s, std::size_t i) {
  std::uint8_t b = at(s, i);
  if (b < 0x80) return is_white_space(b) ? 1 : 0;
  // After a C2 lead byte the code point equals the second byte: C2 A0 is U+00A0.
  if (b == 0xC2 && i + 1 < s.size()) return is_white_space(at(s, i + 1)) ? 2 : 0;
  // The three-byte characters in the list start with E1, E2 or E3; E3 80 80 gives 0x3000.
  if ((b == 0xE1 || b == 0xE2 || b == 0xE3) && i + 2 < s.size()) {
    char32_t c = (char32_t(b & 0x0F) << 12) | (char32_t(at(s, i + 1) & 0x3F) << 6) | (at(s, i + 2) & 0x3F);
    bool continuation = (at(s, i + 1) & 0xC0) == 0x80 && (at(s, i + 2) & 0xC0) == 0x80;
    return continuation && is_white_space(c) ? 3 : 0;
  }
  return 0;
}

// Byte length of the white-space character that ends just before end, or 0.
std::size_t white_before(std::string_view s, std::size_t end) {
  // The length must match exactly, so a character is removed only if it ends right at `end`.
  for (std::size_t len = 1; len <= 3 && len <= end; ++len)
    if (white_at(s, end - len) == len) return len;
  return 0;
}

}  // namespace

std::string_view trim_start_white_space(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = white_at(text, i);
    if (!n) break;
    i += n;
  }
  return text.substr(i);
}

std::string_view trim_end_white_space(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    std::size_t n = white_before(text, end);
    if (!n) break;
    end -= n;
  }
  return text.substr(0, end);
}

std::string_view trim_white_space(std::string_view text) { return trim_end_white_space(trim_start_white_space(text)); }

}  // namespace vellicor
