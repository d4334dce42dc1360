// Resampling an image to an exact size with the triangle (bilinear) filter:
// a separable convolution whose kernel max(0, 1 - |x|) is widened by the
// scale factor when shrinking, so every source pixel contributes (no
// aliasing on large reductions). Samples are filtered per channel, alpha
// included, without premultiplication, and rounded to the nearest value.
#pragma once

#include <cstdint>
#include <optional>

#include "image/image.h"

namespace vellicor {

// The image resampled to width x height (both at least 1), same layout.
Image resize_triangle(const Image& image, std::uint32_t width, std::uint32_t height);

// The size of the thumbnail of a width x height image: nothing for a zero
// width or height; the same size when width <= max_width; otherwise
// max_width x max(1, round(height * max_width / width)), computed in double
// precision and rounded half away from zero.
struct ThumbSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const ThumbSize&) const = default;
};
std::optional<ThumbSize> thumbnail_size(std::uint32_t width, std::uint32_t height, std::uint32_t max_width);

}  // namespace vellicor
