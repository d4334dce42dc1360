/*
 * Builds PNG files byte by byte from pseudo-random images and checks the code under test against
 * independent results. The fast PNG decoder is held against the written pixels and
 * codecs::decode_png, the canvas JPEG encoder against cjpeg's output, and the PNG-to-JPEG path
 * against the encoder run on the same pixels. Samples flow from noise_image through png_of, which
 * filters, deflates and cuts them into chunks; with_chunk then splices in one more chunk where a
 * case needs it. The encoder test runs /usr/bin/cjpeg, so that program has to be installed.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "image/canvas_jpeg.h"
#include "image/canvas_srgb_profile.h"
#include "image/codecs.h"
#include "image/jpeg_encode.h"
#include "image/png_fast_decode.h"
#include "image/resize.h"
#include "image_fixtures.h"

namespace vellicor::testing {
// Named, so that its helpers stay apart from those of the other test files built with it.
namespace canvas_jpeg_cases {

// The span points into s and owns nothing, so s must outlive it. A temporary string passed
// straight into a call is fine, as it lives to the end of the full expression.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A w x h image of pseudo-random samples (alpha 255 where there is one).
Image noise_image(std::uint32_t w, std::uint32_t h, ColorLayout layout, std::uint32_t seed = 7) {
  Image image;
  image.width = w;
  image.height = h;
  image.layout = layout;
  image.pixels.resize(std::size_t{w} * h * image.channels());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // Unsigned arithmetic wraps modulo 2^32, so a given seed yields the same image on every run.
    // The seed also advances for alpha samples, so from the second pixel on Rgb and Rgba images of
    // one seed differ in colour.
    seed = seed * 1103515245u + 12345u;
    const bool alpha = layout == ColorLayout::Rgba && i % 4 == 3;
    // Bits 16 to 23 are used because the low bits of such a generator repeat after very few steps.
    image.pixels[i] = alpha ? 255 : static_cast<std::uint8_t>(seed >> 16);
  }
  return image;
}

void put32(std::string& out, std::uint32_t v) {
  // Highest byte first, as PNG stores its integers: 300 becomes 00 00 01 2C. The shift is signed
  // so that it can fall to -8 and end the loop.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// The length field counts the payload alone while the CRC covers type and payload, so the two are
// taken from different strings. An empty payload still gives 12 bytes.
std::string chunk(const std::string& type, const std::string& payload) {
  std::string out;
  put32(out, static_cast<std::uint32_t>(payload.size()));
  const std::string body = type + payload;
  out += body;
  put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  return out;
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b, then c; a decoder has to
// break them the same way. For a = 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5
// and 0, and the result is c.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// An 8-bit RGB or RGBA PNG of the image written here, row y filtered with filters[y % size], the
// data deflated by zlib and cut into `parts` IDAT chunks.
std::string png_of(const Image& image, const std::vector<int>& filters, int parts = 1) {
  const int bpp = image.channels();
  const std::size_t row = image.row_bytes();
  std::string raw;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const int filter = filters[y % filters.size()];
    raw.push_back(static_cast<char>(filter));
    const std::uint8_t* cur = image.pixels.data() + row * y;
    for (std::size_t i = 0; i < row; ++i) {
      // Neighbours left of or above the image count as 0. They are read from the unfiltered
      // samples, which a decoder has already rebuilt by the time it needs them.
      const int a = i >= static_cast<std::size_t>(bpp) ? cur[i - bpp] : 0;
      const int b = y > 0 ? cur[i - row] : 0;
      const int c = y > 0 && i >= static_cast<std::size_t>(bpp) ? cur[i - row - bpp] : 0;
      // A filter number outside 1 to 4 predicts 0 but is still written at the head of the row,
      // which is how a test gets an otherwise well-formed file with filter type 5.
      const int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? paeth(a, b, c)
                                          : 0;
      // The difference is kept modulo 256: sample 3 with prediction 250 is stored as 9, and 250 +
      // 9 wraps back to 3.
      raw.push_back(static_cast<char>(cur[i] - predicted));
    }
  }
  // compressBound gives an upper limit for the buffer; compress2 then writes the real length into
  // size, and the resize drops the unused tail.
  uLongf size = compressBound(raw.size());
  std::string data(size, '\0');
  compress2(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 6);
  data.resize(size);

  std::string ihdr;
  put32(ihdr, image.width);
  put32(ihdr, image.height);
  // Bit depth 8, then colour type 2 (RGB) or 6 (RGBA), then zeros for compression, filter method
  // and no interlacing. Whatever does not have three channels is labelled RGBA, so the image must
  // be Rgb or Rgba.
  ihdr += {8, static_cast<char>(bpp == 3 ? 2 : 6), 0, 0, 0};
  std::string png = "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr);
  // Rounded up, so that at most `parts` chunks result: 10 bytes in 3 parts give a step of 4 and
  // chunks of 4, 4 and 2.
  const std::size_t step = (data.size() + parts - 1) / parts;
  for (std::size_t at = 0; at < data.size(); at += step) png += chunk("IDAT", data.substr(at, step));
  return png + chunk("IEND", "");
}

// The PNG with a chunk put right after its header.
std::string with_chunk(const std::string& png, const std::string& type, const std::string& payload) {
  // 8 bytes of signature, 12 of length, type and CRC, and the 13 of the IHDR payload: the new
  // chunk starts at byte 33, ahead of the picture data.
  const std::size_t after_header = 8 + 12 + 13;
  return png.substr(0, after_header) + chunk(type, payload) + png.substr(after_header);
}

TEST(PngFastDecode, UndoesEveryFilterAsLibpngDoes) {
  struct Case {
    std::uint32_t w, h;
    ColorLayout layout;
    std::vector<int> filters;
    int parts;
  } cases[] = {
      {1, 1, ColorLayout::Rgb, {0}, 1},
      {17, 9, ColorLayout::Rgb, {0, 1, 2, 3, 4}, 1},
      {17, 9, ColorLayout::Rgba, {4, 3, 2, 1, 0}, 3},
      {2, 6, ColorLayout::Rgba, {3}, 2},
      {64, 5, ColorLayout::Rgb, {4}, 1},
  };
  // The 17-pixel cases rotate the filters by row, and the reversed list starts with Paeth on the
  // first row, where b and c are 0 and the prediction falls back to a. Comparing with the source
  // pixels as well as with the other decoder catches an error that both decoders might share.
  for (const Case& c : cases) {
    const Image image = noise_image(c.w, c.h, c.layout);
    const std::string png = png_of(image, c.filters, c.parts);
    std::optional<Image> fast = decode_png_fast(bytes_of(png), DecodeLimit{});
    Result<Image, std::string> slow = codecs::decode_png(bytes_of(png), DecodeLimit{});
    ASSERT_TRUE(fast.has_value()) << c.w << "x" << c.h;
    ASSERT_TRUE(slow.ok()) << slow.error();
    EXPECT_EQ(fast->pixels, image.pixels) << c.w << "x" << c.h;
    EXPECT_EQ(fast->pixels, slow->pixels);
    EXPECT_EQ(fast->layout, c.layout);
  }
}

TEST(PngFastDecode, LeavesOtherAndIrregularFilesToLibpng) {
  const std::string png = png_of(noise_image(9, 4, ColorLayout::Rgb), {1, 4});
  std::string bad_crc = png;
  // The last 12 bytes are IEND and the 4 before them the IDAT CRC, so this hits the first byte of
  // the Adler-32 that ends the zlib stream. The compressed samples stay intact and only the
  // checksums disagree.
  bad_crc[bad_crc.size() - 20] ^= 1;  // inside the IDAT payload
  // png_of computes the CRCs over this data, so they match and the filter number is the one thing
  // wrong.
  std::string bad_filter = png_of(noise_image(9, 4, ColorLayout::Rgb), {5});
  ImageDir dir;
  const std::vector<std::uint8_t> palette = read_all(dir.make("pal.png", 8, 8, {"-pix_fmt", "pal8"}));
  const std::vector<std::uint8_t> deep = read_all(dir.make("deep.png", 8, 8, {"-pix_fmt", "rgb48be"}));
  const std::vector<std::uint8_t> grey = read_all(dir.make("grey.png", 8, 8, {"-pix_fmt", "gray"}));
  // Each file differs from what the fast decoder takes in one respect. Cutting 30 bytes removes
  // IEND (12), the IDAT CRC (4) and 14 bytes of compressed data. In "ABCD" the capital first
  // letter marks the chunk as critical, so a decoder that does not know it may not skip it.
  struct Case {
    std::string name;
    std::string bytes;
  } cases[] = {
      {"a bad CRC", bad_crc},
      {"filter type 5", bad_filter},
      {"cut short", png.substr(0, png.size() - 30)},
      {"a transparency chunk", with_chunk(png, "tRNS", std::string(6, '\0'))},
      {"an unknown critical chunk", with_chunk(png, "ABCD", "x")},
      {"a palette", std::string(palette.begin(), palette.end())},
      {"16-bit samples", std::string(deep.begin(), deep.end())},
      {"grey", std::string(grey.begin(), grey.end())},
  };
  for (const Case& c : cases) EXPECT_FALSE(decode_png_fast(bytes_of(c.bytes), DecodeLimit{})) << c.name;
  DecodeLimit small;
  // The picture has 9 x 4 = 36 pixels, one more than this allows.
  small.max_pixels = 35;
  EXPECT_FALSE(decode_png_fast(bytes_of(png), small)) << "past the pixel limit";
}

// The file's segments up to the scan: marker -> payload.
std::vector<std::pair<int, std::string>> segments(const std::string& file) {
  std::vector<std::pair<int, std::string>> out;
  std::size_t pos = 2;
  while (pos + 4 <= file.size() && static_cast<unsigned char>(file[pos]) == 0xFF) {
    const int marker = static_cast<unsigned char>(file[pos + 1]);
    // The length is big-endian and counts its own two bytes but not the marker. A length of 16
    // therefore means 14 bytes of payload from pos + 4, and the next marker 18 bytes after this
    // one.
    const std::size_t len =
        static_cast<unsigned char>(file[pos + 2]) * 256u + static_cast<unsigned char>(file[pos + 3]);
    out.emplace_back(marker, file.substr(pos + 4, len - 2));
    // Entropy-coded data follows the scan header and carries no length, so the walk cannot go on
    // past it. The scan header itself is in the result.
    if (marker == 0xDA) break;
    pos += 2 + len;
  }
  return out;
}

// The file without its APP2 segments.
std::string without_app2(const std::string& file) {
  std::string out = file.substr(0, 2);
  std::size_t pos = 2;
  // The scan marker is the only way out of this loop, so the input must be a well-formed JPEG that
  // has one. From there on the file is copied whole.
  for (;;) {
    const int marker = static_cast<unsigned char>(file[pos + 1]);
    const std::size_t len =
        static_cast<unsigned char>(file[pos + 2]) * 256u + static_cast<unsigned char>(file[pos + 3]);
    if (marker == 0xDA) return out + file.substr(pos);
    if (marker != 0xE2) out += file.substr(pos, 2 + len);
    pos += 2 + len;
  }
}

TEST(EncodeCanvasJpeg, IsLibjpegTurbosBaselineOptimisedFileWithTheProfileAfterJfif) {
  // libjpeg-turbo's own cjpeg at the same quality, baseline tables and optimised Huffman tables
  // gives the same file but for the profile segment.
  const Image image = noise_image(37, 21, ColorLayout::Rgb);
  ImageDir dir;
  std::string ppm = "P6\n37 21\n255\n";
  ppm.append(image.pixels.begin(), image.pixels.end());
  const fs::path source = dir.write("in.ppm", ppm);
  // An ICC segment starts with this name, a NUL, and the number of this piece and the count of
  // pieces, here 1 of 1. The NUL is added as a character because a literal would end at it.
  std::string profile = std::string("ICC_PROFILE") + '\0' + '\1' + '\1';
  profile.append(kCanvasSrgbProfile.begin(), kCanvasSrgbProfile.end());
  for (int quality : {0, 1, 23, 80, 100}) {
    Result<std::string, std::string> jpeg = encode_canvas_jpeg(image, quality);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    const std::vector<std::pair<int, std::string>> parts = segments(*jpeg);
    // Needed before parts[0] and parts[1] are read below.
    ASSERT_GE(parts.size(), 3u);
    EXPECT_EQ(parts[0].first, 0xE0) << quality;
    EXPECT_EQ(parts[1], std::make_pair(0xE2, profile)) << quality;
    const fs::path out = dir.path() / ("q" + std::to_string(quality) + ".jpg");
    // Quality 0 is compared with cjpeg's quality 1, which pins down that the encoder raises 0 to
    // 1.
    ProcessCommand cjpeg{"/usr/bin/cjpeg",
                         {"-quality", std::to_string(std::max(quality, 1)), "-optimize", "-baseline", "-outfile",
                          out.string(), source.string()}};
    auto ran = system_processes().run_captured(cjpeg);
    ASSERT_TRUE(ran.ok() && ran->status.success()) << (ran.ok() ? ran->err : "spawn failed");
    const std::vector<std::uint8_t> reference = read_all(out);
    EXPECT_EQ(without_app2(*jpeg), std::string(reference.begin(), reference.end())) << quality;
  }
}

TEST(CanvasJpegOfPng, TakesPlainOpaquePngsAndLeavesTheRest) {
  const Image rgb = noise_image(21, 13, ColorLayout::Rgb);
  const Image rgba = noise_image(21, 13, ColorLayout::Rgba);
  Image one_clear = rgba;
  // The alpha of pixel 30, in the second row. 254 is the nearest value to opaque, so a single
  // pixel off by one has to be noticed.
  one_clear.pixels[4 * 30 + 3] = 254;
  const std::string plain = png_of(rgb, {0, 1, 2, 3, 4});

  for (const auto& [png, image] : {std::pair{plain, rgb}, std::pair{png_of(rgba, {4}), rgba}}) {
    Result<std::string, std::string> made = canvas_jpeg_of_png(bytes_of(png), 80, kMaxDecodePixels);
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_EQ(*made, *encode_canvas_jpeg(image, 80));
  }
  Result<std::string, std::string> with_text = canvas_jpeg_of_png(
      bytes_of(with_chunk(plain, "tEXt", std::string("Software") + '\0' + "x")), 80, kMaxDecodePixels);
  EXPECT_TRUE(with_text.ok()) << "a text chunk changes no sample";

  ImageDir dir;
  const std::vector<std::uint8_t> deep = read_all(dir.make("deep.png", 8, 8, {"-pix_fmt", "rgb48be"}));
  // Each added chunk goes into the same file that was accepted above, so the chunk alone causes
  // the refusal. Payloads that hold zero bytes are given with their length, since a plain literal
  // would stop at the first zero.
  struct Case {
    std::string name;
    std::string bytes;
    std::string want;
  } cases[] = {
      {"gAMA", with_chunk(plain, "gAMA", std::string("\0\0\xea\x60", 4)), "not a plain PNG"},
      {"cHRM", with_chunk(plain, "cHRM", std::string(32, '\1')), "not a plain PNG"},
      {"iCCP", with_chunk(plain, "iCCP", std::string("p\0\0x", 4)), "not a plain PNG"},
      {"sRGB", with_chunk(plain, "sRGB", std::string(1, '\0')), "not a plain PNG"},
      {"cICP", with_chunk(plain, "cICP", std::string("\1\1\0\1", 4)), "not a plain PNG"},
      {"eXIf", with_chunk(plain, "eXIf", "MM"), "not a plain PNG"},
      {"acTL", with_chunk(plain, "acTL", std::string(8, '\0')), "not a plain PNG"},
      {"16-bit samples", std::string(deep.begin(), deep.end()), "not a plain PNG"},
      {"a JPEG", *encode_canvas_jpeg(rgb, 80), "not a plain PNG"},
      {"a pixel not opaque", png_of(one_clear, {0}), "not opaque"},
  };
  for (const Case& c : cases) {
    Result<std::string, std::string> made = canvas_jpeg_of_png(bytes_of(c.bytes), 80, kMaxDecodePixels);
    ASSERT_FALSE(made.ok()) << c.name;
    EXPECT_EQ(made.error(), c.want) << c.name;
  }
  // The cut reaches into the compressed data. Only the presence of a message is checked, not its
  // wording.
  Result<std::string, std::string> damaged =
      canvas_jpeg_of_png(bytes_of(plain.substr(0, plain.size() - 40)), 80, kMaxDecodePixels);
  ASSERT_FALSE(damaged.ok());
  EXPECT_FALSE(damaged.error().empty());
  // 21 x 13 is 273 pixels, over the limit of 100.
  Result<std::string, std::string> large = canvas_jpeg_of_png(bytes_of(plain), 80, 100);
  ASSERT_FALSE(large.ok());
  EXPECT_EQ(large.error(), "image too large: 21x13");
}

TEST(CanvasJpegOfPng, ReducesToAGivenSizeAsTheCanvasDoesAndRefusesToEnlarge) {
  const Image rgb = noise_image(41, 23, ColorLayout::Rgb);
  const std::string png = png_of(rgb, {4});
  Result<std::string, std::string> reduced = canvas_jpeg_of_png(bytes_of(png), 80, kMaxDecodePixels, ImageSize{20, 11});
  ASSERT_TRUE(reduced.ok()) << reduced.error();
  EXPECT_EQ(*reduced, *encode_canvas_jpeg(resize_canvas_cubic(rgb, 20, 11), 80));
  Result<std::string, std::string> same = canvas_jpeg_of_png(bytes_of(png), 80, kMaxDecodePixels, ImageSize{41, 23});
  ASSERT_TRUE(same.ok()) << same.error();
  EXPECT_EQ(*same, *encode_canvas_jpeg(rgb, 80)) << "its own size: the picture as it is";
  // One side too large is enough: the first is a single pixel wider, the second is narrower but
  // one pixel taller.
  for (ImageSize larger : {ImageSize{42, 23}, ImageSize{20, 24}}) {
    Result<std::string, std::string> refused = canvas_jpeg_of_png(bytes_of(png), 80, kMaxDecodePixels, larger);
    ASSERT_FALSE(refused.ok()) << larger.width << "x" << larger.height;
    EXPECT_EQ(refused.error(), "not a reduction");
  }
  Image clear = noise_image(41, 23, ColorLayout::Rgba);
  // Clears the alpha of the first pixel only.
  clear.pixels[3] = 0;
  Result<std::string, std::string> not_opaque =
      canvas_jpeg_of_png(bytes_of(png_of(clear, {0})), 80, kMaxDecodePixels, ImageSize{20, 11});
  ASSERT_FALSE(not_opaque.ok());
  EXPECT_EQ(not_opaque.error(), "not opaque") << "a reduced picture is refused as one kept at its size";
}

}  // namespace canvas_jpeg_cases
}  // namespace vellicor::testing
