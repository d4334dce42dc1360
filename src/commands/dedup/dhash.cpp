/*
 * Computes an image's difference hash without building the whole thumbnail. axis_cells maps
 * thumbnail pixels to ranges of source samples; dhash_reduction uses those ranges to choose a
 * reduced decoding size, and difference_hash rebuilds them, scales them to the image it was given
 * and averages only the cells it needs. Both must derive the same thumbnail and cells, or a
 * reduced image would hash differently from the full one.
 */
#include "commands/dedup/dhash.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <vector>

#include "image/pixel_convert.h"
#include "image/resize.h"

namespace vellicor {
namespace {

constexpr std::uint32_t kBoxWidth = 36;
constexpr std::uint32_t kBoxHeight = 32;
constexpr std::uint32_t kGridWidth = 9;
constexpr std::uint32_t kGridHeight = 8;

// Source samples [begin, end) of one target sample.
struct Cell {
  std::uint64_t begin;
  std::uint64_t end;
};

// The cells of `target` samples over `source` samples (see the header).
std::vector<Cell> axis_cells(std::uint64_t source, std::uint64_t target) {
  std::vector<Cell> cells(target);
  for (std::uint64_t i = 0; i < target; ++i) {
    if (target < source) {
      // Adding target - 1 rounds the division up. For 100 samples onto 36, cell 0 is [0, 3) and
      // cell 1 is [3, 6): each end is the next begin, so no sample is skipped or counted twice.
      cells[i] = Cell{(i * source + target - 1) / target, ((i + 1) * source + target - 1) / target};
    } else {
      // The doubled terms keep the half-sample centre in integers. With equal sizes the result is
      // i itself.
      const std::uint64_t at = (2 * i + 1) * source / (2 * target);
      cells[i] = Cell{at, at + 1};
    }
  }
  return cells;
}

// Checking the begins is enough: each end is the next cell's begin, and the last end is source,
// tested by the remainder. An axis that does not shrink has one-sample cells, which could become
// empty when divided.
bool aligned(const std::vector<Cell>& cells, std::uint64_t source, unsigned factor, bool shrinks) {
  if (!shrinks || source % factor != 0) return false;
  for (const Cell& c : cells)
    if (c.begin % factor != 0) return false;
  return true;
}

// The rounded mean of every channel of the image over the cell rectangle.
void cell_mean(const Image& image, const Cell& xs, const Cell& ys, std::uint8_t* out) {
  const int ch = image.channels();
  std::uint64_t sums[4] = {};
  for (std::uint64_t y = ys.begin; y < ys.end; ++y) {
    const std::uint8_t* p = image.pixels.data() + image.row_bytes() * y + xs.begin * ch;
    for (std::uint64_t x = xs.begin; x < xs.end; ++x)
      for (int c = 0; c < ch; ++c) sums[c] += *p++;
  }
  // A shrinking axis has at least one sample per cell, so n is not 0. Adding n / 2 rounds to
  // nearest: a sum of 5 over 2 samples gives 3.
  const std::uint64_t n = (xs.end - xs.begin) * (ys.end - ys.begin);
  for (int c = 0; c < ch; ++c) out[c] = static_cast<std::uint8_t>((sums[c] + n / 2) / n);
}

}  // namespace

unsigned dhash_reduction(ImageSize full) {
  const ImageSize thumb = fit_within(full.width, full.height, kBoxWidth, kBoxHeight);
  const auto xs = axis_cells(full.width, thumb.width);
  const auto ys = axis_cells(full.height, thumb.height);
  // Tried from the largest down. A 288 x 256 image has a 36 x 32 thumbnail with cells 8 samples
  // wide and high, so 8 is returned.
  for (unsigned factor : {8u, 4u, 2u})
    if (aligned(xs, full.width, factor, thumb.width < full.width) &&
        aligned(ys, full.height, factor, thumb.height < full.height))
      return factor;
  return 1;
}

std::uint64_t difference_hash(const Image& image, ImageSize full) {
  const ImageSize thumb = fit_within(full.width, full.height, kBoxWidth, kBoxHeight);
  // Derived from the widths alone: 1 for an image at full size, otherwise the factor it was
  // reduced by.
  const std::uint64_t factor = full.width / image.width;
  auto xs = axis_cells(full.width, thumb.width);
  auto ys = axis_cells(full.height, thumb.height);
  // At factor 8 the cell [8, 16) becomes [1, 2), the one reduced pixel that already holds that
  // mean.
  for (auto* cells : {&xs, &ys})
    for (Cell& c : *cells) c = Cell{c.begin / factor, c.end / factor};

  // Only the 9 x 8 thumbnail pixels that the nearest resampling picks are
  // needed; each is the mean of its own cell.
  Image grid;
  grid.width = kGridWidth;
  grid.height = kGridHeight;
  grid.layout = image.layout;
  grid.pixels.resize(grid.row_bytes() * grid.height);
  std::uint8_t* out = grid.pixels.data();
  for (std::uint32_t y = 0; y < kGridHeight; ++y) {
    // Picks the row at the centre of each eighth: for a height of 32, y = 0 takes row 2 and y = 7
    // row 30.
    const Cell& row = ys[(2 * y + 1) * std::uint64_t{thumb.height} / (2 * kGridHeight)];
    for (std::uint32_t x = 0; x < kGridWidth; ++x, out += grid.channels())
      cell_mean(image, xs[(2 * x + 1) * std::uint64_t{thumb.width} / (2 * kGridWidth)], row, out);
  }
  const Image luma = convert_layout(grid, ColorLayout::Gray);

  std::uint64_t hash = 0;
  for (std::uint32_t y = 0; y < kGridHeight; ++y)
    for (std::uint32_t x = 0; x + 1 < kGridWidth; ++x) {
      const std::uint8_t* row = luma.pixels.data() + y * kGridWidth;
      // Strictly greater, so equal neighbours give 0 and a uniform image hashes to 0.
      hash = hash << 1 | (row[x] > row[x + 1] ? 1 : 0);
    }
  return hash;
}

std::string hash_text(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::uint64_t parse_hash_text(std::string_view text) {
  // std::from_chars does not accept a leading plus sign, so one is removed here; a second one
  // still fails.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value, 16);
  // The stop check refuses trailing characters: "12g" reads as 0, not as 0x12.
  return ec == std::errc() && stop == end ? value : 0;
}

double hash_similarity(std::string_view a, std::string_view b) {
  // One differing bit gives 63 / 64, or 98.4375.
  const int differing = std::popcount(parse_hash_text(a) ^ parse_hash_text(b));
  return static_cast<double>(64 - differing) / 64.0 * 100.0;
}

}  // namespace vellicor
