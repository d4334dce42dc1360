/*
 * Checks UTF-8 by decoding: the lead byte gives the length, each continuation byte adds six bits,
 * and the finished code point is tested against the permitted ranges.
 */
#include "diagnostics/utf8_check.h"

namespace vellicor {

bool utf8_well_formed(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Tested before the continuation bytes are read, so a character cut off at the end fails
    // without an access past the view.
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if (!utf8_continuation_byte(cc)) return false;
      // E2 82 AC starts with 0x2, becomes 0x82 and ends as 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0, which fits in one byte.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace vellicor
