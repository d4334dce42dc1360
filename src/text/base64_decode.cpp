/*
 * Decodes base64 through a 256-entry table built at compile time. Complete groups before the last
 * are decoded in a plain loop; the last group is handled apart, since only there may padding and
 * unused bits occur. The first error found ends the work with its message, and no partial output
 * is returned.
 */
#include "text/base64_decode.h"

#include <array>
#include <cstdint>

#include "text/white_space.h"

namespace vellicor {
namespace {

// Lies outside the symbol values 0 to 63, so it cannot be confused with one.
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> make_table() {
  std::array<std::uint8_t, 256> t{};
  for (auto& v : t) v = kInvalid;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<std::uint8_t>(alphabet[i])] = i;
  return t;
}
constexpr auto kTable = make_table();

std::string invalid_symbol(std::size_t offset, std::uint8_t byte) {
  return "Invalid symbol " + std::to_string(byte) + ", offset " + std::to_string(offset) + ".";
}

}  // namespace

Result<std::string, std::string> base64_decode_strict(std::string_view text) {
  const std::size_t len = text.size();
  const std::size_t rem = len % 4;
  auto byte_at = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  // A stray final byte (a line end, say) is reported as such, not as a length error.
  if (rem == 1 && byte_at(len - 1) != '=' && kTable[byte_at(len - 1)] == kInvalid)
    return err(invalid_symbol(len - 1, byte_at(len - 1)));

  // Every group but the last is plain: four symbols, no padding.
  std::size_t body = rem == 0 ? (len >= 4 ? len - 4 : 0) : len - rem;
  std::string out;
  out.reserve(len / 4 * 3 + 3);
  // The last group is left out even when it is full: texts of 7 and of 8 symbols both have a body
  // of 4.
  for (std::size_t i = 0; i < body; i += 4) {
    std::uint32_t acc = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      std::uint8_t v = kTable[byte_at(i + k)];
      if (v == kInvalid) return err(invalid_symbol(i + k, byte_at(i + k)));
      acc = (acc << 6) | v;
    }
    out.push_back(static_cast<char>(acc >> 16));
    out.push_back(static_cast<char>(acc >> 8));
    out.push_back(static_cast<char>(acc));
  }

  // The last group, which may carry padding.
  std::uint8_t morsels[4] = {0, 0, 0, 0};
  std::size_t count = 0, padding = 0, first_pad = 0;
  std::uint8_t last_symbol = 0;
  for (std::size_t i = body; i < len; ++i) {
    std::uint8_t b = byte_at(i);
    std::size_t at = i - body;
    if (b == '=') {
      // A group needs two symbols to yield one byte, so padding cannot start earlier.
      if (at < 2) return err(invalid_symbol(i, b));
      if (padding == 0) first_pad = at;
      ++padding;
      continue;
    }
    // A symbol after padding blames the first '=', not the symbol: "QQ=Q" reports offset 2.
    if (padding > 0) return err(invalid_symbol(body + first_pad, '='));
    std::uint8_t v = kTable[b];
    if (v == kInvalid) return err(invalid_symbol(i, b));
    last_symbol = b;
    morsels[count++] = v;
  }
  if (len > 0 && count < 2) return err("Invalid input length: " + std::to_string(body + count));
  // Symbols and padding must fill the group: "QQ==" passes, "QQ" fails.
  if ((padding + count) % 4 != 0) return err(std::string("Invalid padding"));

  // Two, three or four symbols give one, two or three bytes.
  std::size_t bytes = count * 6 / 8;
  std::uint32_t acc = (std::uint32_t(morsels[0]) << 26) | (std::uint32_t(morsels[1]) << 20) |
                      (std::uint32_t(morsels[2]) << 14) | (std::uint32_t(morsels[3]) << 8);
  // The symbols are left-aligned in 32 bits, and the mask covers what lies below the whole bytes.
  // "QR==" gives 0x41100000 with mask 0x00FFFFFF, so a bit is left over and it is refused; "QQ=="
  // gives 0x41000000 and decodes to "A".
  std::uint32_t mask = bytes >= 4 ? 0 : (~std::uint32_t(0) >> (bytes * 8));
  if ((acc & mask) != 0)
    return err("Invalid last symbol " + std::to_string(last_symbol) + ", offset " + std::to_string(body + count - 1) +
               ".");
  for (std::size_t k = 0; k < bytes; ++k) out.push_back(static_cast<char>(acc >> (24 - 8 * k)));
  return out;
}

Result<std::string, std::string> base64_decode_trimmed(std::string_view text) {
  std::string_view trimmed = trim_white_space(text);
  return base64_decode_strict(trimmed.empty() ? text : trimmed);
}

}  // namespace vellicor
