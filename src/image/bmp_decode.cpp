// BMP decoding, our own: uncompressed (BI_RGB) and bit-field (BI_BITFIELDS)
// images of 1, 4, 8 (palette), 16, 24 and 32 bits per pixel, with the core,
// info, V4 and V5 headers. Run-length compressed images are refused.
#include <bit>
#include <limits>

#include "image/codecs.h"

namespace vellicor::codecs {
namespace {

// Assembles the value byte by byte, so the result depends neither on the host's byte order nor on
// alignment; le32 builds on it, and callers check the bounds first.
std::uint32_t le16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t le32(const std::uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }

// One channel of a bit-field pixel scaled to 8 bits.
std::uint8_t field(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask means the channel is absent. Returning here also keeps max from being 0, which the
  // division below could not take.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  std::uint32_t v = (pixel & mask) >> shift;
  // Shifting a 32-bit value by 32 is undefined, hence the separate case for a full mask. Adding
  // max / 2 rounds to nearest: a 5-bit value of 16 gives (16 * 255 + 15) / 31 = 132, and 31 gives
  // 255.
  std::uint32_t max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  return static_cast<std::uint8_t>((std::uint64_t{v} * 255 + max / 2) / max);
}

}  // namespace

Result<Image, std::string> decode_bmp(Bytes data, const DecodeLimit& limit) {
  const std::string damaged = "damaged BMP image";
  // 26 bytes are the 14-byte file header plus the 12-byte core header, which covers the fixed
  // reads up to the core header's depth field.
  if (data.size() < 26 || data[0] != 'B' || data[1] != 'M') return err(std::string("not a BMP image"));
  const std::uint8_t* d = data.data();
  std::uint32_t pixel_offset = le32(d + 10);
  std::uint32_t dib = le32(d + 14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bpp = 0, compression = 0, colors_used = 0, palette_entry = 4;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  if (dib == 12) {
    width = le16(d + 18);
    height = le16(d + 20);
    bpp = le16(d + 24);
    palette_entry = 3;
  } else {
    // Passing this check means at least 54 bytes, enough for the colour count read at offset 46.
    if (dib < 40 || data.size() < 14 + std::size_t{dib}) return err(damaged);
    width = static_cast<std::int32_t>(le32(d + 18));
    height = static_cast<std::int32_t>(le32(d + 22));
    bpp = le16(d + 28);
    compression = le32(d + 30);
    colors_used = le32(d + 46);
  }
  // A negative height marks rows stored from the top down. The 64-bit type lets even the lowest
  // 32-bit value be negated without overflow.
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width < 0) return err(damaged);
  if (auto refused = limit.refusal(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), 4))
    return err(*refused);
  std::size_t palette_at = 14 + std::size_t{dib};
  if (compression == 3) {
    // A 40-byte header is followed by three masks at 14 + 40 = 54, which push the palette on to
    // 66. Headers from 52 bytes up hold the masks inside themselves, also at 54, and from 56 bytes
    // a fourth one for alpha.
    std::size_t at = dib >= 52 ? 54 : palette_at;
    int count = dib >= 56 ? 4 : 3;
    if (data.size() < at + 4 * count) return err(damaged);
    for (int i = 0; i < count; ++i) masks[i] = le32(d + at + 4 * i);
    if (dib == 40) palette_at += 12;
  } else if (compression != 0) {
    return err(std::string("unsupported BMP compression"));
  } else if (bpp == 16) {
    // Without stored masks, 16-bit pixels are read as 5-5-5, and 32-bit ones below ignore their
    // top byte. masks[3] stays 0, so the image comes out as RGB.
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bpp == 32) {
    masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return err(damaged);

  std::vector<std::uint8_t> palette;  // RGB triples
  if (bpp <= 8) {
    // A colour count of 0 stands for the full table, such as 16 entries at 4 bits per pixel.
    std::uint32_t count = colors_used ? colors_used : (1u << bpp);
    if (count > 256 || data.size() < palette_at + std::size_t{count} * palette_entry) return err(damaged);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* e = d + palette_at + std::size_t{i} * palette_entry;
      // Entries are stored blue, green, red; a fourth byte, where there is one, is skipped.
      palette.insert(palette.end(), {e[2], e[1], e[0]});
    }
  }

  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, so (120 + 31) / 32 *
  // 4 gives 16 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  // Dividing the remaining bytes by the stride avoids a product of stride and height that could
  // overflow. Once this passes, the row reads below need no further bounds checks.
  if (pixel_offset > data.size() || (data.size() - pixel_offset) / stride < static_cast<std::uint64_t>(height))
    return err(damaged);
  Image image;
  image.width = static_cast<std::uint32_t>(width);
  image.height = static_cast<std::uint32_t>(height);
  image.layout = masks[3] ? ColorLayout::Rgba : ColorLayout::Rgb;
  image.pixels.resize(image.row_bytes() * image.height);
  const int ch = image.channels();
  for (std::uint32_t y = 0; y < image.height; ++y) {
    // Without the negative height the last row is stored first: with 3 rows, output row 0 comes
    // from stored row 2.
    const std::uint8_t* row = d + pixel_offset + stride * (top_down ? y : image.height - 1 - y);
    std::uint8_t* out = image.pixels.data() + image.row_bytes() * y;
    for (std::uint32_t x = 0; x < image.width; ++x, out += ch) {
      if (bpp <= 8) {
        std::uint32_t bit = x * bpp;
        // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 3 gives bit 12:
        // byte 1, shift 8 - 4 - 4 = 0, so the low half.
        std::uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // A palette may hold fewer colours than the index bits can name, so each index is checked.
        if (3 * std::size_t{index} >= palette.size()) return err(damaged);
        std::copy_n(palette.data() + 3 * index, 3, out);
      } else if (bpp == 24) {
        out[0] = row[3 * x + 2], out[1] = row[3 * x + 1], out[2] = row[3 * x];
      } else {
        std::uint32_t px = bpp == 16 ? le16(row + 2 * x) : le32(row + 4 * x);
        for (int c = 0; c < ch; ++c) out[c] = field(px, masks[c]);
      }
    }
  }
  return image;
}

}  // namespace vellicor::codecs
