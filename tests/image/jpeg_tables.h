// The standard JPEG quantisation tables of ITU-T T.81 Annex K (K.1
// luminance, K.2 chrominance) in natural row-major order, and their scaling
// by a quality as the JPEG encoder promises, written out independently of
// the encoder for the tests that read tables back from files.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

namespace vellicor::testing {

constexpr std::array<int, 64> kAnnexKLuma = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                             14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                             18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                             49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kAnnexKChroma = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                               24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                               99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                               99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The table at quality q (1..100), natural order: factor 5000 / q percent
// below 50, 200 - 2q from 50; entries (v * factor + 50) / 100 in 1..255.
inline std::vector<int> scaled_table(const std::array<int, 64>& table, int quality) {
  const int factor = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  std::vector<int> out;
  for (int v : table) out.push_back(std::clamp((v * factor + 50) / 100, 1, 255));
  return out;
}

}  // namespace vellicor::testing
