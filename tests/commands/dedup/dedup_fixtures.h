// Band images for the duplicate tests: a 9 x 8 grid of solid colours, each
// band as wide and high as the image allows, so every thumbnail cell that
// the hash samples lies inside one band and the hash follows from the grid
// alone (box borders and rounding do not matter).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "image/image.h"
#include "image/jpeg_encode.h"
#include "image/png_encode.h"

namespace vellicor::testing {

struct Rgb {
  std::uint8_t r, g, b;
};
using Grid = std::array<std::array<Rgb, 9>, 8>;  // [row][column]

// The grid painted onto a width x height RGB image; band (column c, row r)
// covers x in [c * width / 9, (c + 1) * width / 9) and likewise for y.
inline Image band_image(const Grid& grid, std::uint32_t width, std::uint32_t height) {
  Image image;
  image.width = width;
  image.height = height;
  image.layout = ColorLayout::Rgb;
  image.pixels.resize(image.row_bytes() * height);
  std::uint8_t* p = image.pixels.data();
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const Rgb& c = grid[std::uint64_t{y} * 8 / height][std::uint64_t{x} * 9 / width];
      *p++ = c.r, *p++ = c.g, *p++ = c.b;
    }
  return image;
}

// A grid whose every row is the same nine grey values.
inline Grid grey_rows(const std::array<std::uint8_t, 9>& values) {
  Grid grid;
  for (auto& row : grid)
    for (int c = 0; c < 9; ++c) row[c] = Rgb{values[c], values[c], values[c]};
  return grid;
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void write_png(const std::filesystem::path& path, const Image& image) {
  write_bytes(path, encode_png(image).value());
}

inline void write_jpeg(const std::filesystem::path& path, const Image& image) {
  write_bytes(path, encode_jpeg(image, 95).value());
}

}  // namespace vellicor::testing
