/*
 * Walks the JPEG marker segments up to the first quantisation table and turns the mean ratio of
 * its values to Table K.1 into a quality. estimate_jpeg_quality keeps four readable bytes at its
 * position, which byte_at and be16 rely on because they check no bounds. estimate_from_table
 * receives the position of the marker itself and makes its own length checks before reading
 * values.
 */
#include "commands/docx/jpeg_quality.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vellicor {
namespace {

// ITU-T T.81 Table K.1, row by row.
constexpr std::array<int, 64> kLuminance = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                            14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                            18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                            49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// The row-by-row index of the k-th coefficient in zig-zag order.
constexpr std::array<int, 64> kZigZag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

std::uint32_t byte_at(std::string_view b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }
std::uint32_t be16(std::string_view b, std::size_t i) { return (byte_at(b, i) << 8) | byte_at(b, i + 1); }

std::optional<int> estimate_from_table(std::string_view b, std::size_t p, std::uint32_t length) {
  if (p + 4 >= b.size()) return std::nullopt;
  bool wide = (byte_at(b, p + 4) >> 4) == 1;
  std::size_t width = wide ? 2 : 1;
  // A 67-byte segment is 2 length bytes, 1 precision and destination byte and 64 values; 16-bit
  // values need 2 + 1 + 128 = 131.
  if (length < (wide ? 131u : 67u) || p + 5 + 64 * width > b.size()) return std::nullopt;
  double sum = 0;
  for (std::size_t k = 0; k < 64; ++k) {
    std::size_t at = p + 5 + k * width;
    double v = wide ? be16(b, at) : byte_at(b, at);
    sum += v / kLuminance[static_cast<std::size_t>(kZigZag[k])];
  }
  double r = sum / 64;
  // Both branches meet at 50 for r = 1; r = 0.5 gives 75 and r = 2 gives 25.
  double estimate = r <= 1 ? 100 - 50 * r : 50 / r;
  return static_cast<int>(std::clamp(estimate, 1.0, 100.0));
}

}  // namespace

std::optional<int> estimate_jpeg_quality(std::string_view b) {
  if (b.size() < 6 || byte_at(b, 0) != 0xFF || byte_at(b, 1) != 0xD8) return std::nullopt;
  std::size_t p = 2;
  for (;;) {
    std::size_t next = p + 1;
    if (byte_at(b, p) == 0xFF) {
      std::uint32_t m = byte_at(b, p + 1);
      if (m == 0xD9 || m == 0xDA) return std::nullopt;
      if (m != 0xFF) {
        std::uint32_t n = be16(b, p + 2);
        if (m == 0xDB) return estimate_from_table(b, p, n);
        // The length counts its own two bytes but not the marker, hence p + 2 + n. Even n = 0
        // moves forward, so the loop ends.
        next = p + 2 + n;
      }
    }
    if (next + 4 > b.size()) return std::nullopt;
    p = next;
  }
}

}  // namespace vellicor
