/*
 * Validation and repair both walk the bytes with scan_sequence, which returns a length of at least
 * 1, so the loops always advance. Validation stops at the first ill-formed sequence; repair writes
 * a replacement and continues after it.
 */
#include "text/utf8.h"

#include <cstdint>

namespace vellicor {

namespace {

// Length of the well-formed sequence starting at i, or the length of the
// maximal subpart to replace (at least 1) with ok = false.
std::size_t scan_sequence(std::string_view s, std::size_t i, bool& ok) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  std::uint8_t b0 = byte(i);
  ok = true;
  if (b0 < 0x80) return 1;
  std::size_t need;
  // Only the second byte has narrower limits: they exclude overlong forms (E0, F0), surrogates
  // (ED) and values above U+10FFFF (F4).
  std::uint8_t lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ok = false;
    return 1;
  }
  std::size_t k = 1;
  for (; k <= need; ++k) {
    if (i + k >= s.size()) break;
    std::uint8_t b = byte(i + k);
    bool in_range = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
    if (!in_range) break;
  }
  if (k == need + 1) return k;
  // k counts the lead byte and the continuation bytes accepted so far. E2 82 at the end of the
  // text is skipped as one unit of 2, whereas ED A0 80 fails at its second byte and yields three
  // replacements.
  ok = false;
  return k;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    bool ok;
    i += scan_sequence(bytes, i, ok);
    if (!ok) return false;
  }
  return true;
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    bool ok;
    std::size_t n = scan_sequence(bytes, i, ok);
    if (ok) out.append(bytes.substr(i, n));
    else out.append("\xEF\xBF\xBD");
    i += n;
  }
  return out;
}

std::string path_text(const std::filesystem::path& path) { return utf8_lossy(path.native()); }

}  // namespace vellicor
