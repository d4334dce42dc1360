/*
 * Finds an image's width and height by parsing just its header. read_image_size picks the parser
 * for a format, and each parser reads from a ByteSource at explicit offsets, giving nothing when a
 * read falls short or a field does not fit. The other functions differ in how they choose the
 * format: by signature, by extension, or by signature with the extension as fallback. Sizes are
 * returned as declared; limits are left to the caller.
 */
#include "image/image_header.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace vellicor {
namespace {

// These helpers build numbers byte by byte, so they work on any host and at unaligned addresses.
// The bytes 01 40 give 320 through be16, and 40 01 give 320 through le16.
std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }
std::uint32_t le16(const std::uint8_t* p) { return (std::uint32_t{p[1]} << 8) | p[0]; }
std::uint32_t le24(const std::uint8_t* p) { return (std::uint32_t{p[2]} << 16) | le16(p); }
std::uint32_t le32(const std::uint8_t* p) { return (le16(p + 2) << 16) | le16(p); }

std::optional<ImageSize> png_size(ByteSource& src) {
  // 24 bytes cover the 8-byte signature, the chunk's length and type, then width at 16 and height
  // at 20.
  std::array<std::uint8_t, 24> h;
  if (!src.read_exact(0, h) || std::memcmp(h.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return ImageSize{be32(h.data() + 16), be32(h.data() + 20)};
}

// C4, C8 and CC lie in the same range but do not start a frame, so their segments are skipped by
// length.
bool is_start_of_frame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks from marker to marker until a frame header turns up. After a marker pos stands on the
// length field, which counts its own two bytes: with the first marker at 2 and 3, pos is 4, and a
// length of 16 leads to the next marker at 20.
std::optional<ImageSize> jpeg_size(ByteSource& src) {
  std::array<std::uint8_t, 2> soi;
  if (!src.read_exact(0, soi) || soi[0] != 0xFF || soi[1] != 0xD8) return std::nullopt;
  std::uint64_t pos = 2;
  for (;;) {
    std::uint8_t byte = 0;
    if (!src.read_exact(pos++, {&byte, 1})) return std::nullopt;
    if (byte != 0xFF) return std::nullopt;
    std::uint8_t marker = 0xFF;
    while (marker == 0xFF) {  // fill bytes
      if (!src.read_exact(pos++, {&marker, 1})) return std::nullopt;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    // End of image, start of scan or a stuffed zero before a frame header means that no size can
    // be found.
    if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return std::nullopt;
    std::array<std::uint8_t, 7> seg;
    if (!src.read_exact(pos, {seg.data(), 2})) return std::nullopt;
    std::uint32_t length = be16(seg.data());
    // A smaller length could not cover its own field, and with 0 the walk would not move on.
    if (length < 2) return std::nullopt;
    if (is_start_of_frame(marker)) {
      if (length < 7 || !src.read_exact(pos, seg)) return std::nullopt;
      // The segment holds length, precision, height, then width, so the height comes first in the
      // file.
      return ImageSize{be16(seg.data() + 5), be16(seg.data() + 3)};
    }
    pos += length;
  }
}

std::optional<ImageSize> gif_size(ByteSource& src) {
  std::array<std::uint8_t, 10> h;
  if (!src.read_exact(0, h)) return std::nullopt;
  // The logical screen's size, the same one decode_gif uses for its canvas.
  return ImageSize{le16(h.data() + 6), le16(h.data() + 8)};
}

std::optional<ImageSize> webp_size(ByteSource& src) {
  // 12 bytes of RIFF header, 8 of chunk header and the first 10 of chunk data, enough for each of
  // the three chunk kinds below.
  std::array<std::uint8_t, 30> h;
  if (!src.read_exact(0, h) || std::memcmp(h.data(), "RIFF", 4) != 0 || std::memcmp(h.data() + 8, "WEBP", 4) != 0)
    return std::nullopt;
  const std::uint8_t* chunk = h.data() + 12;
  const std::uint8_t* data = h.data() + 20;
  // The canvas sides are stored less one in 24 bits each, so 639 stands for 640.
  if (std::memcmp(chunk, "VP8X", 4) == 0) return ImageSize{1 + le24(data + 4), 1 + le24(data + 7)};
  if (std::memcmp(chunk, "VP8L", 4) == 0) {
    if (data[0] != 0x2F) return std::nullopt;
    // Two 14-bit fields, each stored less one: the bytes 7F C2 77 00 give 0x77C27F, whose low 14
    // bits are 639 and next 14 are 479, so 640x480.
    std::uint32_t bits = le32(data + 1);
    return ImageSize{1 + (bits & 0x3FFF), 1 + ((bits >> 14) & 0x3FFF)};
  }
  if (std::memcmp(chunk, "VP8 ", 4) == 0) {
    if (data[3] != 0x9D || data[4] != 0x01 || data[5] != 0x2A) return std::nullopt;
    // The top two bits of each field are a scaling hint and are masked off.
    return ImageSize{le16(data + 6) & 0x3FFF, le16(data + 8) & 0x3FFF};
  }
  return std::nullopt;
}

std::optional<ImageSize> bmp_size(ByteSource& src) {
  std::array<std::uint8_t, 26> h;
  // 22 bytes are enough for the 12-byte header with its 16-bit sides, so a short read is accepted
  // here; the larger headers need all 26 and are read again below.
  if (src.read_at(0, h) < 22 || h[0] != 'B' || h[1] != 'M') return std::nullopt;
  std::uint32_t dib = le32(h.data() + 14);
  if (dib == 12) return ImageSize{le16(h.data() + 18), le16(h.data() + 20)};
  if (dib < 16 || !src.read_exact(0, h)) return std::nullopt;
  auto width = static_cast<std::int32_t>(le32(h.data() + 18));
  auto height = static_cast<std::int32_t>(le32(h.data() + 22));
  // The smallest int32 has no positive counterpart, so negating it below would overflow. Other
  // negative heights are turned round: -480 gives 480.
  if (width < 0 || height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
  return ImageSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height < 0 ? -height : height)};
}

std::optional<ImageSize> tiff_size(ByteSource& src) {
  std::array<std::uint8_t, 8> h;
  if (!src.read_exact(0, h)) return std::nullopt;
  bool little = h[0] == 'I' && h[1] == 'I';
  if (!little && !(h[0] == 'M' && h[1] == 'M')) return std::nullopt;
  // The byte-order mark decides how every later number is read, including the directory offset.
  auto u16 = [&](const std::uint8_t* p) { return little ? le16(p) : be16(p); };
  auto u32 = [&](const std::uint8_t* p) { return little ? le32(p) : be32(p); };
  if (u16(h.data() + 2) != 42) return std::nullopt;
  std::uint64_t ifd = u32(h.data() + 4);
  std::array<std::uint8_t, 2> count_bytes;
  if (!src.read_exact(ifd, count_bytes)) return std::nullopt;
  std::uint32_t count = u16(count_bytes.data());
  std::optional<std::uint32_t> width, height;
  for (std::uint32_t i = 0; i < count && !(width && height); ++i) {
    std::array<std::uint8_t, 12> entry;
    // Entries are 12 bytes each after the 2-byte count: with the directory at 8, entry 2 starts at
    // 8 + 2 + 24 = 34. The sum is made in 64 bits, so a large offset cannot wrap.
    if (!src.read_exact(ifd + 2 + 12ull * i, entry)) return std::nullopt;
    std::uint32_t tag = u16(entry.data());
    std::uint32_t type = u16(entry.data() + 2);
    std::optional<std::uint32_t> value;
    // A SHORT sits in the first two of the four value bytes in either byte order. Other types
    // leave value empty, so the side stays unset.
    if (type == 3) value = u16(entry.data() + 8);       // SHORT
    else if (type == 4) value = u32(entry.data() + 8);  // LONG
    if (tag == 256) width = value;
    if (tag == 257) height = value;
  }
  if (!width || !height) return std::nullopt;
  return ImageSize{*width, *height};
}

// The format's name in the reader's messages.
const char* reader_name(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return "Png";
    case ImageFormat::Jpeg:
      return "Jpeg";
    case ImageFormat::Gif:
      return "Gif";
    case ImageFormat::WebP:
      return "WebP";
    case ImageFormat::Bmp:
      return "Bmp";
    case ImageFormat::Tiff:
      return "Tiff";
  }
  return "";
}

}  // namespace

std::optional<ImageSize> read_image_size(ByteSource& source, ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return png_size(source);
    case ImageFormat::Jpeg:
      return jpeg_size(source);
    case ImageFormat::Gif:
      return gif_size(source);
    case ImageFormat::WebP:
      return webp_size(source);
    case ImageFormat::Bmp:
      return bmp_size(source);
    case ImageFormat::Tiff:
      return tiff_size(source);
  }
  return std::nullopt;
}

std::optional<ImageFormat> sniff_image_format(ByteSource& source, const std::filesystem::path& path) {
  std::array<std::uint8_t, kSignatureBytes> head;
  std::size_t n = source.read_at(0, head);
  // The content wins over the name: PNG bytes in a file called x.jpg give Png. Passing n keeps
  // unread bytes of head out of the comparison.
  if (auto format = format_from_signature({head.data(), n})) return format;
  return format_from_extension(path.native());
}

std::optional<ImageSize> image_size_by_content(const std::filesystem::path& path) {
  auto source = FileSource::open(path);
  if (!source) return std::nullopt;
  auto format = sniff_image_format(*source, path);
  if (!format) return std::nullopt;
  return read_image_size(*source, *format);
}

Result<ImageHeader, std::string> read_image_header(ByteSource& source) {
  std::array<std::uint8_t, kSignatureBytes> head;
  const std::size_t n = source.read_at(0, head);
  std::optional<ImageFormat> format = format_from_signature({head.data(), n});
  if (!format) return err(std::string("The image format could not be determined"));
  // Unlike sniff_image_format there is no fallback to a name, so an unknown signature has already
  // failed above.
  if (auto size = read_image_size(source, *format)) return ImageHeader{*format, *size};
  return err("Format error decoding " + std::string(reader_name(*format)) + ": the header cannot be read");
}

Result<ImageSize, std::string> image_size_of_bytes(std::string_view bytes) {
  MemorySource source({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ImageHeader header = TRY(read_image_header(source));
  return header.size;
}

std::optional<ImageSize> image_size_by_extension(const std::filesystem::path& path) {
  // The format is settled first, so a file with an unknown extension is not opened.
  auto format = format_from_extension(path.native());
  if (!format) return std::nullopt;
  auto source = FileSource::open(path);
  if (!source) return std::nullopt;
  return read_image_size(*source, *format);
}

}  // namespace vellicor
