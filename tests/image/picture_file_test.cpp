// Picture files are read whole only after their header passed: a file that
// is huge by size but whose header is bad costs no more than its header.
#include <gtest/gtest.h>

#include <chrono>

#include "image/image_file.h"
#include "support/memory_limit.h"
#include "support/sparse_file.h"
#include "support/temp_dir.h"

namespace vellicor::testing {
namespace {

// 1 GiB files whose header is refused, each read in a child that may map
// only 64 MiB more: reading any of them whole would fail for want of memory.
TEST(PictureFile, AHugeFileWithABadHeaderIsRefusedFromItsHeader) {
  TempDir dir;
  // A PNG signature and IHDR declaring 20000 x 20000 pixels.
  const std::string too_many = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x02\0\0\0", 29);
  struct Case {
    std::string name;
    std::string head;
    FormatFrom from;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"zeros.png", "", FormatFrom::Extension, "not a PNG image"},
      {"zeros.jpg", "", FormatFrom::Extension, "not a JPEG image"},
      {"cut.jpg", "\xff\xd8\xff\xe0\x00\x10JFIF", FormatFrom::Extension, "not a JPEG image"},
      {"zeros.webp", "", FormatFrom::Extension, "not a WebP image"},
      {"huge.png", too_many, FormatFrom::Extension, "image too large: 20000x20000"},
      {"zeros.png", "", FormatFrom::Content, "The image format could not be determined"},
      {"cut.jpg", "\xff\xd8\xff\xe0\x00\x10JFIF", FormatFrom::Content,
       "Format error decoding Jpeg: the header cannot be read"},
      {"huge.png", too_many, FormatFrom::Content, "image too large: 20000x20000"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir.path() / c.name;
    ASSERT_TRUE(make_sparse_file(file, c.head, kOneGiB));
    LimitedRun run = run_with_memory_budget(
        std::uint64_t{64} << 20,
        [&] {
          auto read = read_picture_file(file, c.from);
          if (read.ok()) return std::string("read ") + std::to_string(read->bytes.size()) + " bytes";
          return std::to_string(read.error().os_error) + " " + read.error().text;
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(run.exited) << c.name;
    EXPECT_EQ(run.text, "0 " + c.refusal) << c.name;
  }
  // The decoding road, which compress_image and the duplicate detection take.
  const fs::path bad = dir.path() / "zeros.png";
  LimitedRun decoded = run_with_memory_budget(
      std::uint64_t{64} << 20,
      [&] {
        auto image = decode_image_file(bad);
        return image.ok() ? std::string("decoded") : image.error();
      },
      std::chrono::seconds(60));
  EXPECT_EQ(decoded.text, "not a PNG image");
}

TEST(PictureFile, AGoodFileIsReadWholeWithItsHeader) {
  TempDir dir;
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0", 29);
  ASSERT_TRUE(make_sparse_file(dir.path() / "a.dat", png, 4096));
  for (FormatFrom from : {FormatFrom::Extension, FormatFrom::Content}) {
    auto read = read_picture_file(dir.path() / "a.dat", from);
    if (from == FormatFrom::Extension) {
      ASSERT_FALSE(read.ok());
      EXPECT_EQ(read.error().text, "The file extension `.dat` was not recognized as an image format");
      continue;
    }
    ASSERT_TRUE(read.ok()) << read.error().text;
    EXPECT_EQ(read->bytes.size(), 4096u);
    EXPECT_EQ(read->format, ImageFormat::Png);
    EXPECT_EQ(read->size, (ImageSize{3, 2}));
  }
  auto missing = read_picture_file(dir.path() / "none.png", FormatFrom::Extension);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().os_error, ENOENT);
}

}  // namespace
}  // namespace vellicor::testing
