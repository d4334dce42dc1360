/*
 * Checks the JPEG, PNG and WebP encoders in two ways: by reading header bytes straight from the
 * files they make, and by decoding those files with decode_image and comparing the pixels. The
 * second half tests operations on pixels alone, namely blending onto white, two resize filters and
 * fitting a size into a box, against values worked out by hand. Inputs come from make_image and
 * pattern_rgba; jpeg_segments and scaled_zigzag supply the two sides of the quantisation table
 * comparison.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image_decode.h"
#include "image/jpeg_encode.h"
#include "image/pixel_convert.h"
#include "image/png_encode.h"
#include "image/resize.h"
#include "image/webp_encode.h"
#include "jpeg_tables.h"

namespace vellicor::testing {
namespace {

// The pixel count is not checked against the size and layout, so the caller must keep them in
// step. Sizes of 0 are allowed, which the tests of refused images use.
Image make_image(std::uint32_t w, std::uint32_t h, ColorLayout layout, std::vector<std::uint8_t> pixels) {
  Image image;
  image.width = w;
  image.height = h;
  image.layout = layout;
  image.pixels = std::move(pixels);
  return image;
}

// A w x h RGBA image whose samples vary with position, so a lossless
// round trip that moves any sample shows.
Image pattern_rgba(std::uint32_t w, std::uint32_t h) {
  // Products wrap at 256. Pixel (1, 2) is 7, 26, 3 with alpha 0: where x + y is a multiple of 3
  // the pixel is fully transparent, mostly with colour still under it, so an encoder that discards
  // hidden colour is caught.
  std::vector<std::uint8_t> px;
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x)
      px.insert(px.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                           static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 200)});
  return make_image(w, h, ColorLayout::Rgba, px);
}

// A view into s, valid only while s lives and is not changed.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The segments of a JPEG file up to the start of scan: marker -> payload.
std::vector<std::pair<int, std::string>> jpeg_segments(const std::string& file) {
  std::vector<std::pair<int, std::string>> out;
  // Skips the two-byte start marker, which has no length field.
  std::size_t pos = 2;
  while (pos + 4 <= file.size() && static_cast<unsigned char>(file[pos]) == 0xFF) {
    int marker = static_cast<unsigned char>(file[pos + 1]);
    // The length includes its own two bytes but not the marker. A segment with one quantisation
    // table has length 67, hence 65 bytes of payload, and the next marker lies 69 bytes on.
    std::size_t len = static_cast<unsigned char>(file[pos + 2]) * 256u + static_cast<unsigned char>(file[pos + 3]);
    out.emplace_back(marker, file.substr(pos + 4, len - 2));
    // What follows the scan header is compressed data without a length, so the walk ends here with
    // that header as the last entry.
    if (marker == 0xDA) break;
    pos += 2 + len;
  }
  return out;
}

// Natural index of the k-th coefficient in zig-zag order.
constexpr std::array<int, 64> kZigZag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The table at quality, in the zig-zag order a file stores it.
std::vector<int> scaled_zigzag(const std::array<int, 64>& table, int quality) {
  const std::vector<int> natural = scaled_table(table, quality);
  std::vector<int> out;
  // Position k of the file takes the coefficient at natural index kZigZag[k]: k = 2 takes index 8,
  // the first one of the second row.
  for (int k = 0; k < 64; ++k) out.push_back(natural[kZigZag[k]]);
  return out;
}

TEST(EncodeJpeg, QuantisationTablesFollowTheQualityRule) {
  struct Case {
    int quality;
    int effective;  // after the clamp to 1..100
  };
  // 0 and 200 lie outside the range and must give the same tables as 1 and 100.
  const std::vector<Case> cases = {{0, 1},   {1, 1},   {10, 10}, {33, 33},   {49, 49},
                                   {50, 50}, {75, 75}, {99, 99}, {100, 100}, {200, 100}};
  const Image image = pattern_rgba(20, 12);
  for (const Case& c : cases) {
    auto jpeg = encode_jpeg(image, c.quality);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    // Indexed by table id. Values are appended, so a table written twice would come out too long
    // and fail the comparison.
    std::vector<std::vector<int>> tables(2);
    for (const auto& [marker, payload] : jpeg_segments(*jpeg)) {
      if (marker != 0xDB) continue;
      // One segment may hold several tables, each a byte of precision and id followed by 64
      // values. Stepping by 65 covers both one table per segment and several in one.
      for (std::size_t p = 0; p + 65 <= payload.size(); p += 65) {
        // The id is in the low four bits and the precision in the high four, where 0 means one
        // byte per value.
        int id = payload[p] & 0x0F;
        ASSERT_EQ(payload[p] >> 4, 0) << "8-bit table precision";
        // char may be signed, so without the cast a value above 127 would turn negative.
        for (int k = 0; k < 64; ++k) tables.at(id).push_back(static_cast<unsigned char>(payload[p + 1 + k]));
      }
    }
    EXPECT_EQ(tables[0], scaled_zigzag(kAnnexKLuma, c.effective)) << "quality " << c.quality;
    EXPECT_EQ(tables[1], scaled_zigzag(kAnnexKChroma, c.effective)) << "quality " << c.quality;
  }
}

TEST(EncodeJpeg, BaselineThreeComponentsWithoutSubsamplingFromEveryLayout) {
  // Neither 33 nor 17 is a multiple of 8, so the encoder has to fill up the last blocks while the
  // header keeps the true size.
  const Image rgba = pattern_rgba(33, 17);
  for (ColorLayout layout : {ColorLayout::Gray, ColorLayout::GrayAlpha, ColorLayout::Rgb, ColorLayout::Rgba}) {
    auto jpeg = encode_jpeg(convert_layout(rgba, layout), 90);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    bool saw_sof0 = false;
    for (const auto& [marker, payload] : jpeg_segments(*jpeg)) {
      EXPECT_NE(marker, 0xC2) << "progressive";
      if (marker != 0xC0) continue;
      saw_sof0 = true;
      // Six fixed bytes, the last of them the component count, then three bytes for each
      // component.
      ASSERT_EQ(payload.size(), 6u + 3 * 3);
      EXPECT_EQ(payload[5], 3) << "components";
      // The second byte of each component, at 7, 10 and 13, holds its sampling factors; 0x11 is 1
      // x 1, so colour is stored at full resolution.
      for (int c = 0; c < 3; ++c) EXPECT_EQ(static_cast<unsigned char>(payload[6 + 3 * c + 1]), 0x11) << "sampling";
    }
    EXPECT_TRUE(saw_sof0);
    auto back = decode_image(bytes_of(*jpeg), ImageFormat::Jpeg);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->width, 33u);
    EXPECT_EQ(back->height, 17u);
    EXPECT_EQ(back->layout, ColorLayout::Rgb);
  }
}

TEST(EncodeJpeg, AlphaIsDroppedNotComposited) {
  // Fully transparent black stays black: no white background is added.
  const Image clear = make_image(8, 8, ColorLayout::Rgba, std::vector<std::uint8_t>(8 * 8 * 4, 0));
  auto jpeg = encode_jpeg(clear, 100);
  ASSERT_TRUE(jpeg.ok());
  auto back = decode_image(bytes_of(*jpeg), ImageFormat::Jpeg);
  ASSERT_TRUE(back.ok());
  // A small margin for rounding in the colour conversion and transform; blending onto white would
  // give values near 255.
  for (std::uint8_t v : back->pixels) EXPECT_LE(v, 2);
}

TEST(EncodeJpeg, RefusesAnEmptyImage) { EXPECT_FALSE(encode_jpeg(make_image(0, 5, ColorLayout::Rgb, {}), 80).ok()); }

TEST(EncodePngFast, RgbaLosslessAtTheFastestLevel) {
  const Image source = pattern_rgba(41, 23);
  for (ColorLayout layout : {ColorLayout::Gray, ColorLayout::Rgb, ColorLayout::Rgba}) {
    const Image image = convert_layout(source, layout);
    auto png = encode_png_fast(image);
    ASSERT_TRUE(png.ok()) << png.error();
    // The signature takes 8 bytes, the chunk length and type 8, width and height 8 more, so the
    // bit depth is byte 24 and the colour type byte 25.
    EXPECT_EQ(static_cast<unsigned char>((*png)[25]), 6) << "IHDR colour type RGBA";
    EXPECT_EQ(static_cast<unsigned char>((*png)[24]), 8) << "bit depth";
    std::size_t idat = png->find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // After the four letters of the type come the two bytes of the zlib header. The top two bits
    // of the second tell the compression level used, 0 being the fastest.
    EXPECT_EQ(static_cast<unsigned char>((*png)[idat + 5]) >> 6, 0) << "zlib header: fastest level";
    auto back = decode_image(bytes_of(*png), ImageFormat::Png);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->layout, ColorLayout::Rgba);
    // The expected pixels come from the converted image, not from source, because a Gray input has
    // already lost its colour before it is encoded.
    EXPECT_EQ(back->pixels, convert_layout(image, ColorLayout::Rgba).pixels);
  }
  EXPECT_FALSE(encode_png_fast(make_image(0, 0, ColorLayout::Rgba, {})).ok());
}

TEST(EncodeWebpLossless, KeepsEverySampleInOneVp8lChunk) {
  const Image image = pattern_rgba(37, 19);
  auto webp = encode_webp_lossless(image);
  ASSERT_TRUE(webp.ok()) << webp.error();
  EXPECT_EQ(webp->substr(0, 4), "RIFF");
  // Bytes 4 to 7 hold the file size and are skipped. VP8L directly after WEBP means there is no
  // extended header in between.
  EXPECT_EQ(webp->substr(8, 8), "WEBPVP8L");
  auto back = decode_image(bytes_of(*webp), ImageFormat::WebP);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->layout, ColorLayout::Rgba);
  EXPECT_EQ(back->pixels, image.pixels) << "transparent pixels keep their colour too";
  auto gray = encode_webp_lossless(convert_layout(image, ColorLayout::Gray));
  ASSERT_TRUE(gray.ok());
  auto gray_back = decode_image(bytes_of(*gray), ImageFormat::WebP);
  ASSERT_TRUE(gray_back.ok());
  // Both sides are brought to Gray first, so the check does not depend on the layout in which the
  // decoder returns the picture.
  EXPECT_EQ(convert_layout(*gray_back, ColorLayout::Gray).pixels, convert_layout(image, ColorLayout::Gray).pixels);
  // WebP allows at most 16383 pixels a side; this is one more. The pixel data has the right
  // length, so the width is the reason for the refusal.
  EXPECT_FALSE(
      encode_webp_lossless(make_image(16384, 1, ColorLayout::Rgba, std::vector<std::uint8_t>(16384 * 4))).ok());
}

TEST(FlattenOntoWhite, BlendsEachChannelOverWhite) {
  struct Case {
    std::uint8_t c, a, expected;
  };
  // The result is (c x a + 255 x (255 - a)) / 255, rounded to nearest: 200 at alpha 51 gives 62220
  // / 255 = 244, and 10 at alpha 254 gives 10.96 and so 11. At alpha 0 the colour does not matter.
  const std::vector<Case> cases = {
      {0, 0, 255},   {77, 0, 255},   {100, 255, 100}, {0, 128, 127},
      {0, 127, 128}, {200, 51, 244}, {255, 3, 255},   {10, 254, 11},
  };
  for (const Case& c : cases) {
    Image out = flatten_onto_white(make_image(1, 1, ColorLayout::Rgba, {c.c, c.c, c.c, c.a}));
    ASSERT_EQ(out.layout, ColorLayout::Rgb);
    EXPECT_EQ(out.pixels, (std::vector<std::uint8_t>{c.expected, c.expected, c.expected}))
        << int(c.c) << " at alpha " << int(c.a);
  }
  // The grey value is spread over three channels: the transparent pixel turns white and the opaque
  // one keeps its 40.
  Image gray = flatten_onto_white(make_image(2, 1, ColorLayout::GrayAlpha, {0, 0, 40, 255}));
  EXPECT_EQ(gray.pixels, (std::vector<std::uint8_t>{255, 255, 255, 40, 40, 40}));
  Image opaque = flatten_onto_white(make_image(1, 1, ColorLayout::Rgb, {1, 2, 3}));
  EXPECT_EQ(opaque.pixels, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(ResizeLanczos3, SameSizeIsExactAndSizesAreKept) {
  const Image image = pattern_rgba(13, 9);
  Image same = resize_lanczos3(image, 13, 9);
  EXPECT_EQ(same.pixels, image.pixels) << "at integer offsets the kernel is 1 at 0 and 0 elsewhere";
  // Enlarges one axis and reduces the other in a single call.
  Image up = resize_lanczos3(image, 30, 4);
  EXPECT_EQ(up.width, 30u);
  EXPECT_EQ(up.height, 4u);
  EXPECT_EQ(up.layout, ColorLayout::Rgba);
  EXPECT_EQ(up.pixels.size(), 30u * 4 * 4);
}

TEST(ResizeLanczos3, ShrinkingAveragesFineDetailAndKeepsFlatAreas) {
  // Alternating black and white columns, shrunk 4:1, become mid grey: the
  // kernel is widened by the scale, so no column pattern aliases through.
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 64; ++x) px.push_back(x % 2 ? 255 : 0);
  Image small = resize_lanczos3(make_image(64, 8, ColorLayout::Gray, px), 16, 2);
  for (std::size_t i = 0; i < small.pixels.size(); ++i) {
    // The output is 16 wide with one byte per pixel, so i % 16 is the column.
    if (i % 16 < 3 || i % 16 > 12) continue;  // taps cut off at the edges weigh one side more
    EXPECT_NEAR(small.pixels[i], 128, 2) << i;
  }
  // Flat areas stay exact only if the weights of each output pixel are scaled to add up to one,
  // whatever the kernel's samples sum to.
  Image flat = resize_lanczos3(make_image(7, 5, ColorLayout::Rgb, std::vector<std::uint8_t>(7 * 5 * 3, 90)), 3, 11);
  for (std::uint8_t v : flat.pixels) EXPECT_EQ(v, 90);
}

TEST(ResizeLanczos3, OvershootAtASharpEdgeIsClamped) {
  std::vector<std::uint8_t> px;
  for (int x = 0; x < 8; ++x) px.push_back(x < 4 ? 0 : 255);
  Image up = resize_lanczos3(make_image(8, 1, ColorLayout::Gray, px), 32, 1);
  EXPECT_EQ(up.pixels.front(), 0);
  EXPECT_EQ(up.pixels.back(), 255);
  // Away from the step neighbours stay close: an overshoot that wrapped
  // around instead of clamping would jump by almost 255.
  for (std::size_t i = 1; i < up.pixels.size(); ++i) {
    // The step from 0 to 255 falls between output pixels 15 and 16, so the pairs around it are
    // left out.
    if (i >= 14 && i <= 18) continue;
    EXPECT_LE(std::abs(up.pixels[i] - up.pixels[i - 1]), 20) << i;
  }
}

TEST(ResizeCanvasCubic, TakesFourSamplesAroundEachCentreWithCatmullRomWeights) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> row;
    std::uint32_t width;
    std::vector<std::uint8_t> expected;
  };
  // Output pixel x has its centre at (x + 0.5) x scale - 0.5 in source samples. With 9 samples to
  // 3 the scale is 3 and the centres are 1, 4 and 7, which hit samples 255, 0 and 255 exactly.
  const std::vector<Case> cases = {
      // Centres at 1/3, 2 and 3 2/3: (-2/27, 21/27, 9/27, -1/27) of samples -1 (the
      // edge repeated), 0, 1, 2 give 71.85; a centre on a sample takes it; the last weighs
      // 120, 240, 240 (the edge again) and 50 with the mirrored weights.
      {"a 5:3 reduction", {10, 200, 50, 120, 240}, 3, {72, 50, 207}},
      // 255 x (-2/27 + 21/27 + 9/27) overshoots to 264.4: clamped, not wrapped round.
      {"an overshoot", {255, 255, 0, 0, 0}, 3, {255, 0, 0}},
      // An exact third takes the middle sample of every three: alternate columns come out as
      // alternating as the canvas draws them, not averaged to grey.
      {"an exact third", {0, 255, 0, 255, 0, 255, 0, 255, 0}, 3, {255, 0, 255}},
      {"the same size", {10, 200, 50}, 3, {10, 200, 50}},
  };
  for (const Case& c : cases) {
    const auto width = static_cast<std::uint32_t>(c.row.size());
    // Two equal rows reduced to one: blending them vertically changes nothing, so the output shows
    // the horizontal weights alone.
    Image image = make_image(width, 2, ColorLayout::Gray, [&] {
      std::vector<std::uint8_t> rows = c.row;
      rows.insert(rows.end(), c.row.begin(), c.row.end());
      return rows;
    }());
    Image out = resize_canvas_cubic(image, c.width, 1);
    EXPECT_EQ(out.pixels, c.expected) << c.what;
    // Rows and columns are sampled alike.
    Image column = make_image(1, width, ColorLayout::Gray, c.row);
    EXPECT_EQ(resize_canvas_cubic(column, 1, c.width).pixels, c.expected) << c.what << ", as a column";
  }
  const Image rgba = pattern_rgba(13, 9);
  Image small = resize_canvas_cubic(rgba, 5, 4);
  EXPECT_EQ(small.layout, ColorLayout::Rgba);
  EXPECT_EQ(small.pixels.size(), 5u * 4 * 4);
  // Some weights are negative, but they add up to one, as in (-2 + 21 + 9 - 1) / 27, so a flat
  // picture keeps its value.
  Image flat = resize_canvas_cubic(make_image(7, 5, ColorLayout::Rgb, std::vector<std::uint8_t>(7 * 5 * 3, 90)), 3, 2);
  for (std::uint8_t v : flat.pixels) EXPECT_EQ(v, 90);
}

TEST(FitWithin, KeepsTheAspectRatioAndAtLeastOnePixel) {
  struct Case {
    std::uint32_t w, h, bw, bh;
    ImageSize expected;
  };
  // The smaller of the two ratios scales both sides, and the results are rounded. 4000 x 3000 in
  // 36 x 32 uses 0.009 and gives 36 x 27. 10 x 10000 would be 0.03 wide and is raised to 1. 5 x 4
  // grows by 7.2 to 36 x 28.8 and so 29, which shows that small sizes are enlarged to fill the
  // box.
  const std::vector<Case> cases = {
      {4000, 3000, 1000, 750, {1000, 750}}, {4000, 3000, 36, 32, {36, 27}}, {3000, 4000, 36, 32, {24, 32}},
      {3000, 1000, 2000, 667, {2000, 667}}, {10, 10000, 36, 32, {1, 32}},   {5, 4, 36, 32, {36, 29}},
      {4032, 3024, 36, 32, {36, 27}},       {1, 1, 1, 1, {1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fit_within(c.w, c.h, c.bw, c.bh), c.expected) << c.w << "x" << c.h << " in " << c.bw << "x" << c.bh;
}

}  // namespace
}  // namespace vellicor::testing
