// Large PNG files of one colour, written row by row through zlib so that a
// test can make a picture of a hundred megapixels in a fraction of a second
// and a few hundred kilobytes, without holding its pixels.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vellicor::testing {

namespace flat_png_detail {

inline void put_be32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_be32(out, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  put_be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

}  // namespace flat_png_detail

// The PNG bytes of a width x height picture of 8-bit samples, `channels` of
// them a pixel (3: RGB, 4: RGBA), every sample `value`.
inline std::string flat_png(std::uint32_t width, std::uint32_t height, int channels, std::uint8_t value) {
  using namespace flat_png_detail;
  std::string ihdr;
  put_be32(ihdr, width);
  put_be32(ihdr, height);
  ihdr += std::string{8, static_cast<char>(channels == 4 ? 6 : 2), 0, 0, 0};

  std::vector<std::uint8_t> row(1 + std::size_t{width} * channels, value);
  row[0] = 0;  // no filter
  z_stream z{};
  deflateInit(&z, Z_BEST_SPEED);
  std::string idat;
  std::vector<std::uint8_t> out(1 << 16);
  for (std::uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    z.next_in = last ? nullptr : row.data();
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    int status;
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      idat.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
  }
  deflateEnd(&z);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  put_chunk(png, "IHDR", ihdr);
  put_chunk(png, "IDAT", idat);
  put_chunk(png, "IEND", "");
  return png;
}

inline void write_flat_png(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height, int channels,
                           std::uint8_t value) {
  std::ofstream(path, std::ios::binary) << flat_png(width, height, channels, value);
}

}  // namespace vellicor::testing
