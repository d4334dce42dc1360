/*
 * Decodes in three stages: one walk over the chunks collects the header and the compressed bytes,
 * one call inflates them into a buffer of the exact size the header implies, and a loop copies
 * each row without its filter byte and unfilters it in place. Rows must go from top to bottom,
 * because a filter may refer to the finished row above.
 */
#include "image/png_fast_decode.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "image/png_chunks.h"

namespace vellicor {
namespace {

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int channels = 0;
};

// The concatenated IDAT payloads and the header, or nothing when the chunk list is not one the
// fast path takes.
std::optional<Header> read_chunks(std::span<const std::uint8_t> png, std::vector<std::uint8_t>& data) {
  std::optional<Header> header;
  bool taken = true;
  const PngWalk walk = walk_png_chunks(png, [&](const PngChunk& chunk) {
    const std::uint8_t* p = chunk.payload.data();
    if (!chunk.crc_ok) {
      taken = false;
    } else if (chunk.type == "IHDR") {
      // Width, height, bit depth 8, colour type RGB (2) or RGBA (6), standard compression and
      // filtering, no interlacing.
      taken = !header && chunk.payload.size() == 13 && p[8] == 8 && (p[9] == 2 || p[9] == 6) && p[10] == 0 &&
              p[11] == 0 && p[12] == 0;
      // p[9] is the colour type; the channel count also serves as bytes per pixel, as samples are
      // 8 bits.
      if (taken) header = Header{png_u32(p), png_u32(p + 4), p[9] == 2 ? 3 : 4};
    } else if (!header || chunk.type == "PLTE" || chunk.type == "tRNS") {
      taken = false;
    } else if (chunk.type == "IDAT") {
      // The IDAT payloads are pieces of one zlib stream that may be split anywhere, so they are
      // joined before inflating.
      data.insert(data.end(), chunk.payload.begin(), chunk.payload.end());
    } else if ((chunk.type[0] & 0x20) == 0 && chunk.type != "IEND") {
      taken = false;  // an unknown critical chunk
    }
    return taken;
  });
  // A refused chunk makes the walk answer Stopped, so Ended means that all chunks were taken. The
  // header is then set, since IEND is itself refused without one.
  if (walk != PngWalk::Ended) return std::nullopt;
  return header;
}

// Picks the neighbour (a left, b above, c above left) nearest to a + b - c, with ties going to a,
// then b. For 10, 20, 12 the estimate is 18, the distances are 8, 2 and 6, and b wins.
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
      // Runs forwards because row[i - bpp] must already be unfiltered. The first pixel has no left
      // neighbour and stays as it is. Sums wrap modulo 256: 200 + 100 gives 44.
      for (std::size_t i = bpp; i < size; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
      return true;
    case 2:
      for (std::size_t i = 0; i < size; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < size; ++i) {
        const int left = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
        // The sum is taken as int, so 200 and 100 average to 150 without wrapping first.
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
  // The limit is applied before the buffers sized from the header are allocated.
  if (!header || limit.refusal(header->width, header->height, header->channels)) return std::nullopt;
  const std::size_t row_bytes = std::size_t{header->width} * header->channels;
  // Each row is preceded by one filter byte: 10 x 4 RGB needs (30 + 1) * 4 = 124 bytes.
  const std::size_t filtered = (row_bytes + 1) * header->height;

  std::vector<std::uint8_t> rows(filtered);
  std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!inflater) return std::nullopt;
  std::size_t consumed = 0;
  std::size_t produced = 0;
  // With `produced` passed, libdeflate accepts a stream shorter than the buffer, so the length is
  // compared here. The `consumed` test refuses bytes left over after the stream.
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
    // A filter byte above 4 abandons the whole image, including the rows already finished.
    if (!unfilter(rows[(row_bytes + 1) * y], row, prior, row_bytes, header->channels)) return std::nullopt;
  }
  return image;
}

}  // namespace vellicor
