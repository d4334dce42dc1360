/*
 * Checks the 64-bit difference hash against values worked out by hand, from painted pixels up to
 * encoded files and hash text. Each hash bit says whether a cell is brighter than its right
 * neighbour, so nine columns give eight bits per row and eight rows give the full value. The band
 * images keep cells within one colour, which makes the same grid hash alike at different sizes.
 * Later tests cover reduced JPEG decoding, the choice of decoder by extension and the comparison
 * of hash strings.
 */
#include <gtest/gtest.h>

#include "commands/dedup/dedup_fixtures.h"
#include "commands/dedup/dhash.h"
#include "commands/dedup/image_dhash.h"
#include "support/temp_dir.h"

namespace vellicor::testing {
namespace {

// The greys are chosen to lie between the two weightings. Red at 54 is darker than grey 60, but at
// 76 it would be brighter and row 2 would become aa instead of 55; blue against grey 20 flips row
// 3 in the same way.
constexpr Rgb kRed{255, 0, 0};      // Rec. 709 luma 54 (Rec. 601 would give 76)
constexpr Rgb kGreen{0, 255, 0};    // 182
constexpr Rgb kBlue{0, 0, 255};     // 18 (Rec. 601: 29)
constexpr Rgb kGrey60{60, 60, 60};  // 60
constexpr Rgb kGrey20{20, 20, 20};  // 20

// Rows of the hand-computed grid and their bytes of the hash:
//   0: 9 falling greys                          -> ff
//   1: 9 rising greys                           -> 00
//   2: red, grey60, red, grey60, ...            -> 54<60 0, 60>54 1, ...  = 01010101 = 55
//   3: blue, grey20, blue, grey20, ...          -> likewise                = 55
//   4: green, red, green, red, ...              -> 182>54 1, 54<182 0, ... = 10101010 = aa
//   5: one bright band at column 4              -> 0,0,0,0,1,0,0,0         = 08
//   6: uniform                                  -> 00
//   7: 200,200,100,100,50,50,10,10,0            -> 0,1,0,1,0,1,0,1         = 55
Grid hand_grid() {
  Grid g;
  for (int c = 0; c < 9; ++c) {
    // Braced initialisation refuses a narrowing from int, hence the cast. The values fit in a
    // byte: row 0 runs from 240 down to 40, row 1 from 10 up to 210.
    const auto v = [](int x) { return static_cast<std::uint8_t>(x); };
    g[0][c] = Rgb{v(240 - 25 * c), v(240 - 25 * c), v(240 - 25 * c)};
    g[1][c] = Rgb{v(10 + 25 * c), v(10 + 25 * c), v(10 + 25 * c)};
    g[2][c] = c % 2 ? kGrey60 : kRed;
    g[3][c] = c % 2 ? kGrey20 : kBlue;
    g[4][c] = c % 2 ? kRed : kGreen;
    g[5][c] = c == 4 ? Rgb{250, 250, 250} : Rgb{30, 30, 30};
    g[6][c] = Rgb{128, 128, 128};
    const std::uint8_t last[9] = {200, 200, 100, 100, 50, 50, 10, 10, 0};
    g[7][c] = Rgb{last[c], last[c], last[c]};
  }
  return g;
}
// Row 0 is the highest byte and the leftmost comparison the highest bit of its byte, so the digits
// read in the order of the rows above.
constexpr std::uint64_t kHandHash = 0xff00'5555'aa08'0055;

TEST(DifferenceHash, BandImagesHashToTheHandComputedValue) {
  struct Case {
    std::uint32_t width, height;
  };
  // Shrunk by whole and fractional factors, enlarged, and a camera size.
  for (Case c : std::vector<Case>{{90, 80}, {45, 40}, {180, 160}, {900, 800}, {9, 8}, {4032, 3024}}) {
    const Image image = band_image(hand_grid(), c.width, c.height);
    EXPECT_EQ(hash_text(difference_hash(image, {c.width, c.height})), hash_text(kHandHash))
        << c.width << "x" << c.height;
  }
}

TEST(DifferenceHash, UniformAndFallingImages) {
  // Equal neighbours give 0 because the comparison is strict.
  EXPECT_EQ(difference_hash(band_image(grey_rows({7, 7, 7, 7, 7, 7, 7, 7, 7}), 50, 50), {50, 50}), 0u);
  Image falling;
  falling.width = 300;
  falling.height = 100;
  falling.layout = ColorLayout::Gray;
  // Grey falls from 255 at x = 0 to 0 at x = 299. Some adjacent pixels are equal, but a ninth of
  // the width spans about 28 levels, so every cell is brighter than the next.
  for (std::uint32_t y = 0; y < 100; ++y)
    for (std::uint32_t x = 0; x < 300; ++x) falling.pixels.push_back(static_cast<std::uint8_t>(255 - x * 255 / 299));
  EXPECT_EQ(hash_text(difference_hash(falling, {300, 100})), "ffffffffffffffff");
}

TEST(DifferenceHash, ReductionOnlyWhereCellBordersFallOnBlocks) {
  struct Case {
    ImageSize size;
    unsigned expected;
  };
  // Halving 288 x 256 step by step to 36 x 32 takes the factor from 8 through 4 and 2 to 1. The
  // widths 4000, 1600 and 20 are not multiples of nine and stay at 1.
  const std::vector<Case> cases = {
      {{4032, 3024}, 8}, {{288, 256}, 8}, {{144, 128}, 4}, {{72, 64}, 2},   {{4000, 3000}, 1},
      {{1600, 900}, 1},  {{36, 32}, 1},   {{20, 10}, 1},   {{4032, 28}, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(dhash_reduction(c.size), c.expected) << c.size.width << "x" << c.size.height;
}

TEST(ImageDhash, AReducedJpegDecodeHashesLikeTheWholeImage) {
  TempDir dir;
  const Image image = band_image(hand_grid(), 4032, 3024);
  write_jpeg(dir.path() / "big.jpg", image);
  auto hashed = image_dhash(dir.path() / "big.jpg");
  ASSERT_TRUE(hashed.ok()) << hashed.error().detail;
  // The size reported is that of the file, not of the reduced picture, which at a factor of 8
  // would measure 504 x 378.
  EXPECT_EQ(hashed->width, 4032u);
  EXPECT_EQ(hashed->height, 3024u);
  EXPECT_EQ(hash_text(hashed->hash), hash_text(kHandHash));
}

TEST(ImageDhash, DecodesByTheExtensionOnly) {
  TempDir dir;
  const Image image = band_image(hand_grid(), 90, 80);
  write_png(dir.path() / "a.png", image);
  write_png(dir.path() / "png-inside.jpg", image);
  // Without a dot there is no extension to pick a decoder by, so this valid PNG is refused,
  // although analyze_dir accepts the name as a candidate.
  write_png(dir.path() / "png", image);
  auto ok = image_dhash(dir.path() / "a.png");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok->hash, kHandHash);

  struct Case {
    std::string name;
    std::string detail;
  };
  const std::vector<Case> cases = {
      {"png-inside.jpg", "无法解码图片: not a JPEG image"},
      {"png", "无法解码图片: The image format could not be determined"},
      {"missing.png", "无法解码图片: No such file or directory (os error 2)"},
  };
  for (const Case& c : cases) {
    auto failed = image_dhash(dir.path() / c.name);
    ASSERT_FALSE(failed.ok()) << c.name;
    EXPECT_EQ(failed.error().code, "DEDUP.DECODE_FAILED");
    EXPECT_EQ(failed.error().detail, c.detail);
    EXPECT_EQ(failed.error().params, json({{"path", (dir.path() / c.name).string()}}));
  }
}

TEST(HashText, ParsesByHandAndCountsEqualBits) {
  struct Case {
    std::string a, b;
    double similarity;
  };
  // Text that does not parse as hexadecimal counts as 0 instead of failing, which is why "-1" and
  // "1g" equal "0". One leading plus and extra leading zeros are allowed. A single differing bit
  // leaves 63 of 64 equal, or 98.4375 percent.
  const std::vector<Case> cases = {
      {"0123456789abcdef", "0123456789abcdef", 100},
      {"0000000000000000", "ffffffffffffffff", 0},
      {"", "0000000000000001", 98.4375},
      {"+ff", "00000000000000ff", 100},
      {"FF", "ff", 100},
      {"+", "0", 100},
      {"-1", "0", 100},
      {"++1", "0", 100},
      {"1g", "0", 100},
      {" 1", "0", 100},
      {"10000000000000000", "0", 100},  // 65 bits: reads as 0
      {"00000000000000000001", "1", 100},
      {"ffffffffffffffff", "+fffffffffffffffe", 98.4375},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(hash_similarity(c.a, c.b), c.similarity) << c.a << " / " << c.b;
  // The text is padded to 16 lowercase digits, so hashes have a fixed width even when the high
  // bits are zero.
  EXPECT_EQ(hash_text(0), "0000000000000000");
  EXPECT_EQ(hash_text(0xABCDEFull), "0000000000abcdef");
}

}  // namespace
}  // namespace vellicor::testing
