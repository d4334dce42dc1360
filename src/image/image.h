// Image: decoded pixels, 8 bits per sample, rows packed top to bottom, in
// one of four colour layouts.
#pragma once

#include <cstdint>
#include <vector>

namespace vellicor {

enum class ColorLayout { Gray = 1, GrayAlpha = 2, Rgb = 3, Rgba = 4 };

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  ColorLayout layout = ColorLayout::Rgb;
  std::vector<std::uint8_t> pixels;  // width * height * channels() bytes

  int channels() const { return static_cast<int>(layout); }
  std::size_t row_bytes() const { return std::size_t{width} * channels(); }
};

}  // namespace vellicor
