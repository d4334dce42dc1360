#include "image/png_fast_decode.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace vellicor {
namespace {

constexpr std::uint8_t kPngMagic[8] = {137, 80, 78, 71, 13, 10, 26, 10};

std::uint32_t read_be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int channels = 0;
};

// The concatenated IDAT payloads and the header, or nothing when the chunk list is not one the
// fast path takes.
std::optional<Header> read_chunks(std::span<const std::uint8_t> png, std::vector<std::uint8_t>& data) {
  if (png.size() < 8 || std::memcmp(png.data(), kPngMagic, 8) != 0) return std::nullopt;
  std::optional<Header> header;
  bool ended = false;
  std::size_t at = 8;
  while (!ended) {
    if (png.size() - at < 12) return std::nullopt;
    const std::uint32_t length = read_be32(png.data() + at);
    if (length > png.size() - at - 12) return std::nullopt;
    const std::uint8_t* type = png.data() + at + 4;
    const std::uint8_t* payload = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != read_be32(payload + length)) return std::nullopt;
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    if (name == "IHDR") {
      // Width, height, bit depth 8, colour type RGB (2) or RGBA (6), standard compression and
      // filtering, no interlacing.
      if (header || length != 13 || payload[8] != 8 || (payload[9] != 2 && payload[9] != 6) || payload[10] != 0 ||
          payload[11] != 0 || payload[12] != 0)
        return std::nullopt;
      header = Header{read_be32(payload), read_be32(payload + 4), payload[9] == 2 ? 3 : 4};
    } else if (!header || name == "PLTE" || name == "tRNS") {
      return std::nullopt;
    } else if (name == "IDAT") {
      data.insert(data.end(), payload, payload + length);
    } else if (name == "IEND") {
      ended = true;
    } else if ((type[0] & 0x20) == 0) {
      return std::nullopt;  // an unknown critical chunk
    }
    at += 12 + length;
  }
  return header;
}

inline std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes one row's filter in place; `prior` is the unfiltered row above (zeros for the first).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t size, int bpp) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      for (std::size_t i = bpp; i < size; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
      return true;
    case 2:
      for (std::size_t i = 0; i < size; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < size; ++i) {
        const int left = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + ((left + prior[i]) >> 1));
      }
      return true;
    case 4:
      for (std::size_t i = 0; i < size; ++i) {
        const bool first = i < static_cast<std::size_t>(bpp);
        row[i] =
            static_cast<std::uint8_t>(row[i] + paeth(first ? 0 : row[i - bpp], prior[i], first ? 0 : prior[i - bpp]));
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<Image> decode_png_fast(std::span<const std::uint8_t> png, const DecodeLimit& limit) {
  std::vector<std::uint8_t> data;
  const std::optional<Header> header = read_chunks(png, data);
  if (!header || limit.refusal(header->width, header->height, header->channels)) return std::nullopt;
  const std::size_t row_bytes = std::size_t{header->width} * header->channels;
  const std::size_t filtered = (row_bytes + 1) * header->height;

  std::vector<std::uint8_t> rows(filtered);
  std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!inflater) return std::nullopt;
  std::size_t consumed = 0;
  std::size_t produced = 0;
  if (libdeflate_zlib_decompress_ex(inflater.get(), data.data(), data.size(), rows.data(), rows.size(), &consumed,
                                    &produced) != LIBDEFLATE_SUCCESS ||
      produced != filtered || consumed != data.size())
    return std::nullopt;

  Image image;
  image.width = header->width;
  image.height = header->height;
  image.layout = header->channels == 3 ? ColorLayout::Rgb : ColorLayout::Rgba;
  image.pixels.resize(row_bytes * header->height);
  const std::vector<std::uint8_t> zeros(row_bytes, 0);
  for (std::uint32_t y = 0; y < header->height; ++y) {
    std::uint8_t* row = image.pixels.data() + row_bytes * y;
    std::memcpy(row, rows.data() + (row_bytes + 1) * y + 1, row_bytes);
    const std::uint8_t* prior = y == 0 ? zeros.data() : row - row_bytes;
    if (!unfilter(rows[(row_bytes + 1) * y], row, prior, row_bytes, header->channels)) return std::nullopt;
  }
  return image;
}

}  // namespace vellicor
