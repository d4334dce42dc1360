// The JPEG quality a file was probably saved at, estimated from its first
// quantisation table.
#pragma once

#include <optional>
#include <string_view>

namespace vellicor {

// Inverts the usual quality scaling of the standard luminance table (ITU-T
// T.81 Table K.1: 200 - 2q percent for q >= 50, 5000 / q percent below):
// r is the mean ratio of the first table's 64 values to Table K.1's, and
// the estimate is 100 - 50r for r <= 1, else 50 / r, clamped to 1..100 and
// cut toward zero. The first DQT segment before the first start of scan
// decides (8- or 16-bit values, whatever its destination). Nothing for data
// that does not begin with FF D8, has no such table, a DQT segment whose
// length field is below 67 (8-bit) or 131 (16-bit), or values cut off.
std::optional<int> estimate_jpeg_quality(std::string_view bytes);

}  // namespace vellicor
