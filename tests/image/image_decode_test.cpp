/*
 * Has ImageDir write pictures in PNG, JPEG, GIF, WebP, BMP and TIFF and checks what decode_image
 * makes of their bytes: size, layout and colour for whole files, refusal for files that are cut,
 * damaged, too large or given as another format. The resize tests need no files and work on images
 * built in memory. In the test of cut pictures the later steps reuse files that the table loop has
 * written, so the loop has to come first and its file names have to stay.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "image/image_decode.h"
#include "image/png_encode.h"
#include "image/resize.h"
#include "image_fixtures.h"

namespace vellicor::testing {
namespace {

// One row of the format table. The last two members have defaults, so a row for an opaque picture
// in the usual colour may stop after the tolerance.
struct DecodeCase {
  std::string file;
  std::vector<std::string> options;
  ImageFormat format;
  ColorLayout layout;
  int tolerance;  // lossy formats move the colour a little
  // The test cuts the digits out at positions 2, 4 and 6, so the form must be 0x followed by six
  // hex digits; an opacity such as @0.5 may follow and is not parsed there.
  std::string color = "0x3366cc";
  int alpha = 255;
};

TEST(ImageDecode, EveryFormatDecodesToItsSizeLayoutAndColour) {
  // The widest tolerance, 40, goes to the two palette files, the GIF and the pal8 BMP. Formats
  // that store the samples exactly get 0.
  const std::vector<DecodeCase> cases = {
      {"a.png", {"-pix_fmt", "rgb24"}, ImageFormat::Png, ColorLayout::Rgb, 0},
      {"rgba.png", {"-pix_fmt", "rgba"}, ImageFormat::Png, ColorLayout::Rgba, 0, "0x3366cc@0.5", 128},
      {"rgba64.png", {"-pix_fmt", "rgba64be"}, ImageFormat::Png, ColorLayout::Rgba, 1, "0x3366cc@0.5", 128},
      {"gray.png", {"-pix_fmt", "gray"}, ImageFormat::Png, ColorLayout::Gray, 0, "0x808080"},
      {"deep.png", {"-pix_fmt", "rgb48be"}, ImageFormat::Png, ColorLayout::Rgb, 1},
      {"a.jpg", {}, ImageFormat::Jpeg, ColorLayout::Rgb, 6},
      {"a.gif", {}, ImageFormat::Gif, ColorLayout::Rgba, 40},
      {"a.webp", {"-c:v", "libwebp", "-quality", "100"}, ImageFormat::WebP, ColorLayout::Rgb, 8},
      {"lossless.webp",
       {"-c:v", "libwebp", "-lossless", "1", "-pix_fmt", "bgra"},
       ImageFormat::WebP,
       ColorLayout::Rgba,
       0,
       "0x3366cc@0.5",
       128},
      {"a.bmp", {}, ImageFormat::Bmp, ColorLayout::Rgb, 0},
      {"pal.bmp", {"-pix_fmt", "pal8"}, ImageFormat::Bmp, ColorLayout::Rgb, 40},
      {"a.tif", {"-pix_fmt", "rgb24"}, ImageFormat::Tiff, ColorLayout::Rgb, 0},
      {"rgba.tif", {"-pix_fmt", "rgba"}, ImageFormat::Tiff, ColorLayout::Rgba, 2, "0x3366cc@0.5", 128},
  };
  ImageDir dir;
  for (const DecodeCase& c : cases) {
    fs::path file = dir.make(c.file, 18, 10, c.options, c.color);
    ASSERT_FALSE(file.empty());
    auto image = decode_image(read_all(file), c.format);
    ASSERT_TRUE(image.ok()) << c.file << ": " << image.error();
    EXPECT_EQ(image->width, 18u) << c.file;
    EXPECT_EQ(image->height, 10u) << c.file;
    EXPECT_EQ(image->layout, c.layout) << c.file;
    ASSERT_EQ(image->pixels.size(), image->row_bytes() * 10) << c.file;
    // The pixel at column 9, row 5, near the middle and away from the borders. For Rgb that is
    // byte 5 x 54 + 27 = 297.
    const std::uint8_t* px = image->pixels.data() + image->row_bytes() * 5 + 9 * image->channels();
    // "0x3366cc" gives 51, 102 and 204.
    const int want[] = {std::stoi(c.color.substr(2, 2), nullptr, 16), std::stoi(c.color.substr(4, 2), nullptr, 16),
                        std::stoi(c.color.substr(6, 2), nullptr, 16)};
    // Grey layouts have one colour channel, compared with the red digits alone, so a grey case
    // needs a colour with three equal parts such as 0x808080.
    const int colours = image->channels() < 3 ? 1 : 3;
    for (int ch = 0; ch < colours; ++ch)
      EXPECT_LE(std::abs(px[ch] - want[ch]), c.tolerance) << c.file << " channel " << ch;
    // The layouts with 2 and 4 channels are the ones with alpha, which comes last. Half opacity is
    // 127.5, so a difference of 1 covers rounding either way.
    if (image->channels() % 2 == 0) {
      EXPECT_NEAR(px[image->channels() - 1], c.alpha, 1) << c.file;
    }
  }
}

TEST(ImageDecode, WrongFormatDamageAndOversizeFail) {
  ImageDir dir;
  std::vector<std::uint8_t> png = read_all(dir.make("a.png", 8, 8));
  // The format passed in decides which decoder runs: intact PNG bytes announced as JPEG must fail.
  EXPECT_FALSE(decode_image(png, ImageFormat::Jpeg).ok());
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
  EXPECT_FALSE(decode_image(cut, ImageFormat::Png).ok());

  // A header that declares 20000 x 20000 pixels is refused before any
  // pixel memory is taken.
  std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x02\0\0\0", 29);
  // The 29 bytes are the signature (8), the chunk length and type (8) and the IHDR fields (13),
  // where 0x4E20 is 20000. No picture data follows, so the size in the message can only come from
  // the header.
  auto refused = decode_image({reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size()}, ImageFormat::Png);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "image too large: 20000x20000");
}

// Pictures of ffmpeg's test pattern (enough detail that the picture data
// spans most of the file), cut after 60 % of their bytes: every decoder
// refuses them instead of completing the picture with grey or blanks.
TEST(ImageDecode, APictureCutShortIsRefused) {
  struct Cut {
    std::string file;
    std::vector<std::string> options;
    ImageFormat format;
  };
  const std::vector<Cut> cases = {
      {"base.jpg", {}, ImageFormat::Jpeg},
      {"a.png", {"-pix_fmt", "rgb24"}, ImageFormat::Png},
      {"a.gif", {}, ImageFormat::Gif},
      {"lossy.webp", {"-c:v", "libwebp", "-quality", "90"}, ImageFormat::WebP},
      {"lossless.webp", {"-c:v", "libwebp", "-lossless", "1"}, ImageFormat::WebP},
      {"a.tif", {"-pix_fmt", "rgb24", "-compression_algo", "deflate"}, ImageFormat::Tiff},
      {"a.bmp", {}, ImageFormat::Bmp},
  };
  ImageDir dir;
  for (const Cut& c : cases) {
    const fs::path file = dir.pattern(c.file, 160, 120, c.options);
    ASSERT_FALSE(file.empty());
    const std::vector<std::uint8_t> whole = read_all(file);
    // The whole file has to decode first; otherwise the refusal below would prove nothing about
    // the cut.
    ASSERT_TRUE(decode_image(whole, c.format).ok()) << c.file;
    // The product is formed before the division, since 6 / 10 on its own would be 0 in integers.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + whole.size() * 6 / 10);
    auto decoded = decode_image(cut, c.format);
    EXPECT_FALSE(decoded.ok()) << c.file << " cut to " << cut.size() << " of " << whole.size() << " bytes";
  }
  // A TIFF keeps its directory at the end: its strip is damaged in the
  // middle instead, and libtiff's partial raster is not handed out.
  std::vector<std::uint8_t> tiff = read_all(dir.path() / "a.tif");
  // Zeroes the stretch from 30 % to 60 % of the file and leaves its length and its end as they
  // were.
  std::fill(tiff.begin() + tiff.size() * 3 / 10, tiff.begin() + tiff.size() * 6 / 10, 0);
  EXPECT_FALSE(decode_image(tiff, ImageFormat::Tiff).ok()) << "damaged strip";

  // A JPEG that lacks only its end marker lost no picture data: decoded.
  const std::vector<std::uint8_t> base = read_all(dir.path() / "base.jpg");
  // The two bytes dropped are the end marker, FF D9.
  EXPECT_TRUE(decode_image({base.data(), base.size() - 2}, ImageFormat::Jpeg).ok());
  // A progressive JPEG cut between two scans warns only of its early end,
  // yet scans are missing: refused.
  const fs::path progressive = dir.path() / "progressive.jpg";
  // The source is the a.bmp that the loop above wrote.
  auto made = system_processes().run_captured(ProcessCommand{
      "/usr/bin/cjpeg", {"-progressive", "-outfile", progressive.string(), (dir.path() / "a.bmp").string()}});
  ASSERT_TRUE(made.ok() && made->status.success());
  const std::vector<std::uint8_t> scans = read_all(progressive);
  // 0 stands for "not found", which is unambiguous because a JPEG starts with its FF D8 marker and
  // no scan can begin there.
  std::size_t second_scan = 0;
  // Counts scan markers and stops at the second. Inside scan data an FF byte is followed by 00 or
  // a restart marker, so compressed samples cannot pass for FF DA.
  for (std::size_t i = 0, seen = 0; i + 1 < scans.size() && !second_scan; ++i)
    if (scans[i] == 0xFF && scans[i + 1] == 0xDA && ++seen == 2) second_scan = i;
  ASSERT_GT(second_scan, 0u);
  // The data ends right before the marker, so the first scan is complete and nothing is cut in
  // mid-scan.
  EXPECT_FALSE(decode_image({scans.data(), second_scan}, ImageFormat::Jpeg).ok()) << "cut before the second scan";

  // libjpeg's own words for the cut, as the commands pass them on.
  const std::vector<std::uint8_t> jpeg = read_all(dir.path() / "base.jpg");
  auto cut = decode_image({jpeg.data(), jpeg.size() * 6 / 10}, ImageFormat::Jpeg);
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.error(), "Premature end of JPEG file");
  EXPECT_EQ(decode_jpeg_reduced({jpeg.data(), jpeg.size() * 6 / 10}, 8).error(), "Premature end of JPEG file");
}

TEST(ImageDecode, PngRoundTripKeepsEveryLayout) {
  for (ColorLayout layout : {ColorLayout::Gray, ColorLayout::GrayAlpha, ColorLayout::Rgb, ColorLayout::Rgba}) {
    Image image{3, 2, layout, {}};
    // Since 37 is odd, the values modulo 256 do not repeat within the 24 samples of the largest
    // case, and two swapped samples would show.
    for (std::size_t i = 0; i < image.row_bytes() * 2; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i * 37));
    auto bytes = encode_png(image);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    auto back = decode_image({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, ImageFormat::Png);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->layout, layout);
    EXPECT_EQ(back->pixels, image.pixels);
  }
}

TEST(ImageResize, ThumbnailSizes) {
  struct Case {
    std::uint32_t w, h;
    std::optional<ThumbSize> want;
  };
  // Width is capped at 480 and height follows, rounded and at least 1, with no cap of its own. 481
  // x 1001 gives 998.9 and so 999; 960 x 3 gives 1.5 and so 2; 1000 x 1 gives 0.48, raised to 1.
  // Smaller pictures are not enlarged, and a side of 0 has no thumbnail.
  const Case cases[] = {
      {1920, 1080, ThumbSize{480, 270}},
      {1000, 1, ThumbSize{480, 1}},
      {481, 1001, ThumbSize{480, 999}},
      {480, 2000, ThumbSize{480, 2000}},
      {12, 5, ThumbSize{12, 5}},
      {0, 10, std::nullopt},
      {10, 0, std::nullopt},
      {960, 1, ThumbSize{480, 1}},
      {960, 3, ThumbSize{480, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(thumbnail_size(c.w, c.h, 480), c.want) << c.w << "x" << c.h;
}

TEST(ImageResize, TriangleFilterAveragesInsteadOfPickingSamples) {
  // Alternating black and white columns shrunk to a quarter: a filter that
  // samples would keep black or white, the triangle gives mid grey.
  Image stripes{16, 4, ColorLayout::Gray, {}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) stripes.pixels.push_back(x % 2 ? 255 : 0);
  // Each output pixel covers four columns, two black and two white, whose mean is 127.5.
  Image small = resize_triangle(stripes, 4, 1);
  ASSERT_EQ(small.pixels.size(), 4u);
  for (std::uint8_t v : small.pixels) EXPECT_NEAR(v, 128, 12);

  // A flat picture must come back exactly when shrunk, enlarged or reduced to one pixel. That
  // holds only if the weights add up to one at the borders too, where the filter reaches past the
  // image.
  Image solid{7, 5, ColorLayout::Rgba, std::vector<std::uint8_t>(7 * 5 * 4, 0)};
  for (std::size_t i = 0; i < solid.pixels.size(); i += 4) solid.pixels[i] = 200, solid.pixels[i + 3] = 90;
  for (auto [w, h] : {std::pair{3u, 2u}, std::pair{20u, 13u}, std::pair{1u, 1u}}) {
    Image out = resize_triangle(solid, w, h);
    EXPECT_EQ(out.width, w);
    EXPECT_EQ(out.height, h);
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
      EXPECT_EQ(out.pixels[i], 200);
      EXPECT_EQ(out.pixels[i + 3], 90);
    }
  }
}

}  // namespace
}  // namespace vellicor::testing
