/*
 * Checks the image header readers against files encoded by ffmpeg and against headers written byte
 * by byte. The encoded files cover sizes, format detection and the choice between content and file
 * extension, while the handmade ones cover damage and exact field layouts. File readers answer
 * with an empty optional when no size can be found, whereas the in-memory reader returns an error
 * text, so the two kinds are checked differently.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "image/image_header.h"
#include "image_fixtures.h"

namespace vellicor::testing {
namespace {

struct FormatCase {
  std::string file;
  // Placed after the input and before the output name, so ffmpeg applies them to the encoder.
  std::vector<std::string> options;
  ImageFormat format;
};

const std::vector<FormatCase>& format_cases() {
  static const std::vector<FormatCase> cases = {
      {"a.png", {}, ImageFormat::Png},
      {"gray.png", {"-pix_fmt", "gray"}, ImageFormat::Png},
      {"a.jpg", {}, ImageFormat::Jpeg},
      {"yuv444.jpg", {"-pix_fmt", "yuvj444p"}, ImageFormat::Jpeg},
      {"a.gif", {}, ImageFormat::Gif},
      {"lossy.webp", {"-c:v", "libwebp"}, ImageFormat::WebP},
      {"lossless.webp", {"-c:v", "libwebp", "-lossless", "1"}, ImageFormat::WebP},
      {"alpha.webp", {"-c:v", "libwebp", "-pix_fmt", "yuva420p"}, ImageFormat::WebP},
      {"a.bmp", {}, ImageFormat::Bmp},
      {"a.tif", {}, ImageFormat::Tiff},
      {"be.tiff", {"-pix_fmt", "rgba"}, ImageFormat::Tiff},
  };
  return cases;
}

TEST(ImageHeader, EveryFormatGivesItsExactSize) {
  ImageDir dir;
  for (const FormatCase& c : format_cases()) {
    // Width and height differ so that a reader swapping them fails in every format.
    fs::path file = dir.make(c.file, 36, 22, c.options);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(image_size_by_content(file), (ImageSize{36, 22})) << c.file;
    EXPECT_EQ(image_size_by_extension(file), (ImageSize{36, 22})) << c.file;
    auto source = FileSource::open(file);
    // The name passed here has no extension, so only the bytes can identify the format.
    EXPECT_EQ(sniff_image_format(*source, "no-extension"), c.format) << c.file;
  }
}

TEST(ImageHeader, LargeSizesUseAllTheirBits) {
  ImageDir dir;
  for (const char* name : {"big.png", "big.jpg", "big.bmp", "big.webp", "big.gif", "big.tif"}) {
    // 4098 is 0x1002, so a reader that kept only the low byte of the width would report 2.
    fs::path file = dir.make(name, 4098, 2);
    EXPECT_EQ(image_size_by_content(file), (ImageSize{4098, 2})) << name;
  }
}

TEST(ImageHeader, ContentDecidesOverTheExtensionOnlyWhenAskedTo) {
  ImageDir dir;
  fs::path png = dir.make("real.png", 6, 8);
  fs::copy_file(png, dir.path() / "named.jpg");
  fs::copy_file(png, dir.path() / "UPPER.PNG");
  fs::copy_file(png, dir.path() / "noext");
  fs::copy_file(png, dir.path() / "other.tga");
  EXPECT_EQ(image_size_by_content(dir.path() / "named.jpg"), (ImageSize{6, 8}));
  // The extension selects the JPEG reader, which finds PNG bytes and gives up instead of trying
  // other formats.
  EXPECT_EQ(image_size_by_extension(dir.path() / "named.jpg"), std::nullopt);
  EXPECT_EQ(image_size_by_extension(dir.path() / "UPPER.PNG"), (ImageSize{6, 8}));
  EXPECT_EQ(image_size_by_extension(dir.path() / "noext"), std::nullopt);
  EXPECT_EQ(image_size_by_extension(dir.path() / "other.tga"), std::nullopt);
  EXPECT_EQ(image_size_by_content(dir.path() / "noext"), (ImageSize{6, 8}));
}

TEST(ImageHeader, DamagedOrForeignFilesGiveNothing) {
  ImageDir dir;
  std::string png = "\x89PNG\r\n\x1a\n";
  EXPECT_EQ(image_size_by_content(dir.write("text.png", "hello world, not an image")), std::nullopt);
  // The explicit length keeps the NUL bytes. The file ends two bytes into the four-byte width.
  EXPECT_EQ(image_size_by_content(dir.write("short.png", png + std::string("\0\0\0\rIHDR\0\0", 10))), std::nullopt);
  EXPECT_EQ(image_size_by_content(dir.write("empty.gif", "")), std::nullopt);
  // Start of image followed directly by end of image: valid markers, but no frame header to hold a
  // size.
  EXPECT_EQ(image_size_by_content(dir.write("eoi.jpg", std::string("\xff\xd8\xff\xd9", 4))), std::nullopt);
  EXPECT_EQ(image_size_by_content(dir.path() / "missing.png"), std::nullopt);
  // A zero size is reported as declared; callers decide what it means.
  std::string zero = png + std::string("\0\0\0\rIHDR\0\0\0\0\0\0\0\x09", 16);
  EXPECT_EQ(image_size_by_content(dir.write("zero.png", zero)), (ImageSize{0, 9}));
}

TEST(ImageHeader, BmpTopDownHeightCountsByItsMagnitude) {
  ImageDir dir;
  fs::path file = dir.make("a.bmp", 6, 4);
  std::vector<std::uint8_t> bytes = read_all(file);
  std::int32_t negative = -4;
  // The height sits at offset 22: 14 bytes of file header, then 4 of header size and 4 of width. A
  // negative value marks rows stored from the top down.
  std::memcpy(bytes.data() + 22, &negative, 4);
  fs::path flipped = dir.write("flipped.bmp", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(image_size_by_content(flipped), (ImageSize{6, 4}));
}

}  // namespace
TEST(ImageHeader, ReadsSizesFromBytesInMemory) {
  // Big-endian fields: 0x012c is 300 and 0xc8 is 200.
  std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\xc8", 24);
  std::string gif = std::string("GIF89a\x10\0\x20\0", 10);
  // The height bytes fd ff ff ff are -3 in little-endian, reported as 3.
  std::string bmp = std::string("BM") + std::string(12, '\0') + std::string("\x28\0\0\0\x05\0\0\0\xfd\xff\xff\xff", 12);
  // The reader must step over the APP0 segment, whose length 4 counts its own two bytes, to reach
  // the frame header. There the height (0x30, 48) precedes the width (0x40, 64).
  std::string jpeg = std::string("\xff\xd8\xff\xe0\0\x04xx\xff\xc0\0\x11\x08\0\x30\0\x40\x03", 19);
  // VP8X stores each canvas side minus one in 24 bits, so 9 and 4 mean 10 by 5.
  std::string webp =
      std::string("RIFF\0\0\0\0WEBPVP8X", 16) + std::string(8, '\0') + std::string("\x09\0\0\x04\0\0", 6);
  // The width entry is a 16-bit SHORT and the height entry a 32-bit LONG, so both value types must
  // be read.
  std::string tiff =
      std::string("II*\0\x08\0\0\0\x02\0\0\x01\x03\0\x01\0\0\0\x07\0\0\0\x01\x01\x04\0\x01\0\0\0\x09\0\0\0", 34);
  const std::pair<std::string, ImageSize> cases[] = {{png, {300, 200}}, {gif, {16, 32}}, {bmp, {5, 3}},
                                                     {jpeg, {64, 48}},  {webp, {10, 5}}, {tiff, {7, 9}}};
  for (const auto& [bytes, size] : cases) {
    auto got = image_size_of_bytes(bytes);
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(got->width, size.width);
    EXPECT_EQ(got->height, size.height);
  }
  auto text = image_size_of_bytes("hello, world");
  ASSERT_FALSE(text.ok());
  EXPECT_EQ(text.error(), "The image format could not be determined");
  // Twenty bytes hold the signature, chunk length, type and width but not the height. The format
  // is known by then, so the error names it.
  auto cut = image_size_of_bytes(std::string_view(cases[0].first).substr(0, 20));
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.error(), "Format error decoding Png: the header cannot be read");
}

}  // namespace vellicor::testing
