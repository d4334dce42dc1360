/*
 * Finds an image's pixel width and height from its leading bytes. read_image_size matches the
 * signature and passes the buffer to the reader for that format, except for GIF, which it reads in
 * place. Sizes sit at fixed offsets in most formats, while JPEG and TIFF need a walk to reach
 * them. The byte helpers check no bounds, so the length must be tested before they are called.
 */
#include "commands/files/image_header.h"

#include <cstdlib>

namespace vellicor {
namespace {

std::uint32_t be16(std::string_view b, std::size_t i) {
  return (std::uint32_t(std::uint8_t(b[i])) << 8) | std::uint8_t(b[i + 1]);
}
std::uint32_t be32(std::string_view b, std::size_t i) { return (be16(b, i) << 16) | be16(b, i + 2); }
std::uint32_t le16(std::string_view b, std::size_t i) {
  return std::uint8_t(b[i]) | (std::uint32_t(std::uint8_t(b[i + 1])) << 8);
}
std::uint32_t le24(std::string_view b, std::size_t i) { return le16(b, i) | (std::uint32_t(std::uint8_t(b[i + 2])) << 16); }
std::uint32_t le32(std::string_view b, std::size_t i) { return le16(b, i) | (le16(b, i + 2) << 16); }

// substr stops at the end of b, so input shorter than the signature, even empty, compares unequal.
bool starts(std::string_view b, std::string_view magic) { return b.substr(0, magic.size()) == magic; }

Result<ImageSize, std::string> damaged(const char* format, const char* what) {
  return err(std::string("Format error decoding ") + format + ": " + what);
}

Result<ImageSize, std::string> png_size(std::string_view b) {
  // IHDR is the first chunk of a PNG; its width and height follow the name as big-endian 32-bit
  // values and end at byte 24.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return damaged("Png", "IHDR chunk missing");
  return ImageSize{be32(b, 16), be32(b, 20)};
}

Result<ImageSize, std::string> jpeg_size(std::string_view b) {
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (std::uint8_t(b[i]) != 0xFF) return damaged("Jpeg", "invalid marker");
    std::uint8_t marker = std::uint8_t(b[i + 1]);
    // Extra 0xFF bytes may pad a marker, so move by one and look again.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    // These markers stand alone without a length field, so reading one here would misplace the
    // next step.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    std::uint32_t length = be16(b, i + 2);
    // C4, C8 and CC lie within the range of frame markers but do not start a frame.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > b.size()) break;
      // JPEG stores the height before the width.
      return ImageSize{be16(b, i + 7), be16(b, i + 5)};
    }
    if (marker == 0xD9 || length < 2) break;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 leads
    // to 20.
    i += 2 + length;
  }
  return damaged("Jpeg", "no frame header");
}

Result<ImageSize, std::string> webp_size(std::string_view b) {
  if (b.size() < 30) return damaged("WebP", "file too short");
  std::string_view chunk = b.substr(12, 4);
  if (chunk == "VP8 ") {
    if (std::uint8_t(b[23]) != 0x9D || std::uint8_t(b[24]) != 0x01 || std::uint8_t(b[25]) != 0x2A)
      return damaged("WebP", "invalid VP8 frame");
    // The upper two bits of each field hold a scaling hint and are masked off.
    return ImageSize{le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF};
  }
  if (chunk == "VP8L") {
    if (std::uint8_t(b[20]) != 0x2F) return damaged("WebP", "invalid VP8L signature");
    // Both sizes are packed as 14 bits each and stored minus one, so 639 means 640.
    std::uint32_t bits = le32(b, 21);
    return ImageSize{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
  }
  if (chunk == "VP8X") return ImageSize{le24(b, 24) + 1, le24(b, 27) + 1};
  return damaged("WebP", "unknown chunk");
}

Result<ImageSize, std::string> bmp_size(std::string_view b) {
  if (b.size() < 26) return damaged("Bmp", "file too short");
  std::uint32_t header = le32(b, 14);
  // The 12-byte header stores 16-bit sizes, the later ones 32-bit sizes.
  if (header == 12) return ImageSize{le16(b, 18), le16(b, 20)};
  if (header < 40) return damaged("Bmp", "unsupported header");
  auto width = static_cast<std::int32_t>(le32(b, 18));
  auto height = static_cast<std::int32_t>(le32(b, 22));
  if (width < 0) return damaged("Bmp", "negative width");
  // A negative height marks rows stored from the top down. The absolute value is taken in 64 bits,
  // so the smallest 32-bit integer does not overflow.
  return ImageSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(std::llabs(height))};
}

Result<ImageSize, std::string> tiff_size(std::string_view b) {
  bool little = b[0] == 'I';
  auto u16 = [&](std::size_t i) { return little ? le16(b, i) : be16(b, i); };
  auto u32 = [&](std::size_t i) { return little ? le32(b, i) : be32(b, i); };
  if (b.size() < 8) return damaged("Tiff", "file too short");
  std::size_t ifd = u32(4);
  if (ifd + 2 > b.size()) return damaged("Tiff", "first directory out of range");
  std::uint32_t entries = u16(ifd);
  std::uint32_t width = 0, height = 0;
  for (std::uint32_t k = 0; k < entries; ++k) {
    std::size_t e = ifd + 2 + 12 * std::size_t(k);
    if (e + 12 > b.size()) return damaged("Tiff", "directory out of range");
    std::uint32_t tag = u16(e), type = u16(e + 2);
    // A 16-bit value fills only the first two bytes of its field; in a big-endian file, reading
    // 640 as 32 bits would give 41943040.
    std::uint32_t value = type == 3 ? u16(e + 8) : u32(e + 8);
    if (tag == 256) width = value;
    if (tag == 257) height = value;
  }
  if (width == 0 || height == 0) return damaged("Tiff", "image dimensions missing");
  return ImageSize{width, height};
}

}  // namespace

Result<ImageSize, std::string> read_image_size(std::string_view b) {
  if (starts(b, "\x89PNG\r\n\x1a\n")) return png_size(b);
  if (starts(b, "\xFF\xD8\xFF")) return jpeg_size(b);
  if (starts(b, "RIFF") && b.size() >= 12 && b.substr(8, 4) == "WEBP") return webp_size(b);
  if (starts(b, "BM")) return bmp_size(b);
  // The length is given explicitly because the signatures contain a zero byte, which would end a
  // plain literal early.
  if (starts(b, std::string_view("II*\0", 4)) || starts(b, std::string_view("MM\0*", 4))) return tiff_size(b);
  if (starts(b, "GIF87a") || starts(b, "GIF89a")) {
    if (b.size() < 10) return damaged("Gif", "file too short");
    return ImageSize{le16(b, 6), le16(b, 8)};
  }
  return err(std::string("The image format could not be determined"));
}

}  // namespace vellicor
