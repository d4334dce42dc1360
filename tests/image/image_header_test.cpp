#include <gtest/gtest.h>

#include <cstring>

#include "image/image_header.h"
#include "image_fixtures.h"

namespace vellicor::testing {
namespace {

struct FormatCase {
  std::string file;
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
    fs::path file = dir.make(c.file, 36, 22, c.options);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(image_size_by_content(file), (ImageSize{36, 22})) << c.file;
    EXPECT_EQ(image_size_by_extension(file), (ImageSize{36, 22})) << c.file;
    auto source = FileSource::open(file);
    EXPECT_EQ(sniff_image_format(*source, "no-extension"), c.format) << c.file;
  }
}

TEST(ImageHeader, LargeSizesUseAllTheirBits) {
  ImageDir dir;
  for (const char* name : {"big.png", "big.jpg", "big.bmp", "big.webp", "big.gif", "big.tif"}) {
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
  EXPECT_EQ(image_size_by_content(dir.write("short.png", png + std::string("\0\0\0\rIHDR\0\0", 10))), std::nullopt);
  EXPECT_EQ(image_size_by_content(dir.write("empty.gif", "")), std::nullopt);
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
  std::memcpy(bytes.data() + 22, &negative, 4);
  fs::path flipped = dir.write("flipped.bmp", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(image_size_by_content(flipped), (ImageSize{6, 4}));
}

}  // namespace
}  // namespace vellicor::testing
