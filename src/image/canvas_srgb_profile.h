// The sRGB colour profile the page's canvas embeds in the JPEGs it encodes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vellicor {

inline constexpr std::size_t kCanvasSrgbProfileSize = 456;

extern const std::array<std::uint8_t, kCanvasSrgbProfileSize> kCanvasSrgbProfile;

}  // namespace vellicor
