/*
 * Both conversions read a source pixel through pixel_at, which widens any layout to RGBA, and
 * write it to an image that blank_like has already sized for the target layout. The destination
 * pointer moves on by the target's channel count per pixel and is not realigned between rows, so
 * the code relies on rows being packed without padding.
 */
#include "image/pixel_convert.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vellicor {
namespace {

bool has_alpha(ColorLayout layout) { return layout == ColorLayout::GrayAlpha || layout == ColorLayout::Rgba; }
bool is_gray(ColorLayout layout) { return layout == ColorLayout::Gray || layout == ColorLayout::GrayAlpha; }

// Pixel n of the image as RGBA.
struct Rgba {
  std::uint8_t r, g, b, a;
};
Rgba pixel_at(const Image& image, std::size_t n) {
  const std::uint8_t* p = image.pixels.data() + n * image.channels();
  switch (image.layout) {
    case ColorLayout::Gray:
      return {p[0], p[0], p[0], 255};
    case ColorLayout::GrayAlpha:
      return {p[0], p[0], p[0], p[1]};
    case ColorLayout::Rgb:
      return {p[0], p[1], p[2], 255};
    case ColorLayout::Rgba:
      return {p[0], p[1], p[2], p[3]};
  }
  return {0, 0, 0, 255};
}

std::uint8_t luma709(Rgba px) {
  // The weights add up to 10000 and the 5000 rounds to nearest: pure red gives (2126 * 255 + 5000)
  // / 10000 = 54, and white stays 255.
  return static_cast<std::uint8_t>((2126u * px.r + 7152u * px.g + 722u * px.b + 5000u) / 10000u);
}

Image blank_like(const Image& image, ColorLayout layout) {
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.layout = layout;
  out.pixels.resize(out.row_bytes() * out.height);
  return out;
}

}  // namespace

Image convert_layout(const Image& image, ColorLayout layout) {
  if (image.layout == layout) return image;
  Image out = blank_like(image, layout);
  // Widened before multiplying, since a 32-bit product would wrap for 65536 x 65536.
  const std::size_t count = std::size_t{image.width} * image.height;
  std::uint8_t* dst = out.pixels.data();
  // A grey pixel has equal R, G and B, for which the luma returns the same value, so it can be
  // skipped.
  const bool keep_gray = is_gray(image.layout);
  for (std::size_t n = 0; n < count; ++n) {
    const Rgba px = pixel_at(image, n);
    switch (layout) {
      case ColorLayout::Gray:
        *dst++ = keep_gray ? px.r : luma709(px);
        break;
      case ColorLayout::GrayAlpha:
        *dst++ = keep_gray ? px.r : luma709(px);
        *dst++ = px.a;
        break;
      case ColorLayout::Rgb:
        *dst++ = px.r, *dst++ = px.g, *dst++ = px.b;
        break;
      case ColorLayout::Rgba:
        *dst++ = px.r, *dst++ = px.g, *dst++ = px.b, *dst++ = px.a;
        break;
    }
  }
  return out;
}

Image flatten_onto_white(const Image& image) {
  if (!has_alpha(image.layout)) return convert_layout(image, ColorLayout::Rgb);
  Image out = blank_like(image, ColorLayout::Rgb);
  const std::size_t count = std::size_t{image.width} * image.height;
  std::uint8_t* dst = out.pixels.data();
  for (std::size_t n = 0; n < count; ++n) {
    const Rgba px = pixel_at(image, n);
    const float a = static_cast<float>(px.a) / 255.0f;
    for (std::uint8_t c : {px.r, px.g, px.b}) {
      // Black at alpha 128 gives 255 * (1 - 128 / 255) = 127.
      const float v = std::round(a * static_cast<float>(c) + 255.0f * (1.0f - a));
      *dst++ = static_cast<std::uint8_t>(std::min(v, 255.0f));
    }
  }
  return out;
}

}  // namespace vellicor
