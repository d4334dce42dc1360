#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/frame_png.h"
#include "image/image_decode.h"

namespace vellicor::testing {
namespace {

// RGBA pixels with noisy samples (so rows do not compress away) and an opaque alpha.
std::vector<std::uint8_t> frame_pixels(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> px(std::size_t{w} * h * 4);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < px.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    px[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>((i / 4 % w) * 3 + (seed >> 26));
  }
  return px;
}

std::vector<std::uint8_t> rgb_of(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  return rgb;
}

TEST(FramePng, DecodesToTheSamePixelsForEverySliceCount) {
  struct Case {
    std::uint32_t w, h;
    unsigned threads;
  };
  // One pixel; fewer rows than threads; slices of unequal height; a wide frame cut in four.
  for (const Case& c : {Case{1, 1, 4}, Case{3, 2, 8}, Case{7, 5, 3}, Case{33, 100, 1}, Case{33, 100, 6},
                        Case{1920, 36, 4}, Case{5, 9, 0}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " threads " + std::to_string(c.threads));
    const std::vector<std::uint8_t> px = frame_pixels(c.w, c.h);
    auto png = encode_frame_png(px, c.w, c.h, c.threads);
    ASSERT_TRUE(png) << png.error();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png->data());
    auto decoded = decode_image(std::span(bytes, png->size()), ImageFormat::Png);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, c.w);
    EXPECT_EQ(decoded->height, c.h);
    EXPECT_EQ(decoded->layout, ColorLayout::Rgb);
    EXPECT_EQ(decoded->pixels, rgb_of(px));
  }
}

TEST(FramePng, EncodingWhileRowsArriveGivesTheSameFile) {
  const std::uint32_t w = 61, h = 40;
  const std::vector<std::uint8_t> px = frame_pixels(w, h);
  const auto whole = encode_frame_png(px, w, h, 8);
  ASSERT_TRUE(whole) << whole.error();
  // Rows announced in uneven steps, some slices starting before others' rows are written; one
  // announcement of no new row, and the last rows only known at the end.
  std::vector<std::uint8_t> arriving(px.size());
  FramePngEncoder encoder(arriving.data(), w, h, 8);
  std::uint32_t rows = 0;
  for (std::uint32_t step : {3u, 0u, 9u, 1u, 14u, 6u}) {
    std::copy_n(px.begin() + std::size_t{w} * 4 * rows, std::size_t{w} * 4 * step,
                arriving.begin() + std::size_t{w} * 4 * rows);
    rows += step;
    encoder.rows_ready(rows);
  }
  std::copy(px.begin() + std::size_t{w} * 4 * rows, px.end(), arriving.begin() + std::size_t{w} * 4 * rows);
  const auto streamed = encoder.finish();
  ASSERT_TRUE(streamed) << streamed.error();
  EXPECT_EQ(*streamed, *whole);
}

TEST(FramePng, RefusesAnEmptyImageAndPixelsOfAnotherSize) {
  const std::vector<std::uint8_t> px(24);
  EXPECT_EQ(encode_frame_png(px, 0, 6, 4).error(), "empty image");
  EXPECT_EQ(encode_frame_png(px, 2, 2, 4).error(), "pixel data does not match the size");
  EXPECT_EQ(encode_frame_png(std::span(px).first(23), 2, 3, 4).error(), "pixel data does not match the size");
}

}  // namespace
}  // namespace vellicor::testing
