// Resampling an image to an exact size with a separable convolution filter
// whose kernel is widened by the scale factor when shrinking, so every
// source pixel contributes (no aliasing on large reductions). Output sample
// o of n covers the source around centre (o + 0.5) * in / out; source sample
// i sits at i + 0.5. Taps are normalised to sum 1; samples are filtered per
// channel, alpha included, without premultiplication, in 32-bit float, and
// rounded to the nearest value in 0..255. The vertical pass runs first.
#pragma once

#include <cstdint>
#include <optional>

#include "image/image.h"
#include "image/image_header.h"

namespace vellicor {

// The image resampled to width x height (both at least 1), same layout,
// with the triangle (bilinear) kernel max(0, 1 - |x|), support 1.
Image resize_triangle(const Image& image, std::uint32_t width, std::uint32_t height);

// The image resampled to width x height (both at least 1), same layout,
// with the Lanczos kernel of radius 3: sinc(x) * sinc(x / 3) for |x| < 3,
// else 0, where sinc(0) = 1 and sinc(x) = sin(pi x) / (pi x). Overshoot
// near edges is clamped to 0..255.
Image resize_lanczos3(const Image& image, std::uint32_t width, std::uint32_t height);

// The image resampled to width x height (both at least 1), same layout, as
// the web view's canvas scales a picture drawn with high smoothing quality:
// output sample o of n is taken at source position p = (o + 0.5) * in / out
// - 0.5 from the four source samples floor(p) - 1 .. floor(p) + 2 (an index
// beyond an edge takes the edge sample) with Catmull-Rom cubic weights
// (B = 0, C = 0.5) of their distance to p. Unlike the filters above the
// kernel is not widened when shrinking, so a large reduction aliases as the
// canvas's does. Rounded and clamped as above. On 1920 x 1080 frames reduced
// to 640 .. 1600 wide it gives the web view's samples, each within one level.
Image resize_canvas_cubic(const Image& image, std::uint32_t width, std::uint32_t height);

// The size that fits a width x height image inside box_width x box_height
// keeping its aspect ratio: ratio = min(box_width / width, box_height /
// height) in double precision, each side round(side * ratio) (halves away
// from zero) and at least 1. Both sides of the image must be at least 1.
// The fitted size may be larger than the image when the box is.
ImageSize fit_within(std::uint32_t width, std::uint32_t height, std::uint32_t box_width, std::uint32_t box_height);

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
