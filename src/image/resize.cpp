#include "image/resize.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vellicor {
namespace {

// The taps of one output sample: the first source index and the normalised
// weights of the source samples from there on.
struct Taps {
  std::uint32_t first = 0;
  std::vector<float> weights;
};

// A filter kernel and the half-width outside which it is 0.
struct Kernel {
  double (*weight)(double x);
  double support;
};

double triangle(double x) { return std::max(0.0, 1.0 - std::abs(x)); }

double sinc(double x) {
  if (x == 0.0) return 1.0;
  const double a = x * std::numbers::pi;
  return std::sin(a) / a;
}

double lanczos3(double x) { return std::abs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0; }

std::vector<Taps> make_taps(std::uint32_t in, std::uint32_t out, Kernel kernel) {
  const double ratio = static_cast<double>(in) / out;
  const double scale = std::max(1.0, ratio);
  const double support = kernel.support * scale;
  std::vector<Taps> taps(out);
  for (std::uint32_t o = 0; o < out; ++o) {
    const double center = (o + 0.5) * ratio;
    auto left = static_cast<std::int64_t>(std::floor(center - support));
    auto right = static_cast<std::int64_t>(std::ceil(center + support));
    left = std::clamp<std::int64_t>(left, 0, in - 1);
    right = std::clamp<std::int64_t>(right, left + 1, in);
    Taps& t = taps[o];
    t.first = static_cast<std::uint32_t>(left);
    double sum = 0;
    std::vector<double> w;
    for (std::int64_t i = left; i < right; ++i) {
      w.push_back(kernel.weight((i + 0.5 - center) / scale));
      sum += w.back();
    }
    if (sum <= 0) {  // a centre between samples of zero weight: take the nearest
      w.assign(w.size(), 0.0);
      w[0] = 1.0;
      sum = 1.0;
    }
    for (double v : w) t.weights.push_back(static_cast<float>(v / sum));
  }
  return taps;
}

// The Catmull-Rom cubic (B = 0, C = 0.5) at distance x.
double catmull_rom(double x) {
  x = std::abs(x);
  if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
  if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
  return 0.0;
}

// Four taps around each output sample's centre, not widened when shrinking;
// a tap beyond an edge takes the edge sample, so its weight is added to the
// edge's.
std::vector<Taps> make_point_cubic_taps(std::uint32_t in, std::uint32_t out) {
  const double ratio = static_cast<double>(in) / out;
  std::vector<Taps> taps(out);
  for (std::uint32_t o = 0; o < out; ++o) {
    const double position = (o + 0.5) * ratio - 0.5;
    const double base = std::floor(position);
    const double t = position - base;
    const auto i = static_cast<std::int64_t>(base);
    const std::int64_t first = std::clamp<std::int64_t>(i - 1, 0, in - 1);
    const std::int64_t last = std::clamp<std::int64_t>(i + 2, 0, in - 1);
    std::vector<double> w(static_cast<std::size_t>(last - first + 1), 0.0);
    for (std::int64_t k = -1; k <= 2; ++k) {
      const std::int64_t at = std::clamp<std::int64_t>(i + k, 0, in - 1);
      w[static_cast<std::size_t>(at - first)] += catmull_rom(t - static_cast<double>(k));
    }
    // Taps of weight 0 at either end (all but one where the centre falls on a
    // sample) are left out: they add nothing.
    std::size_t from = 0;
    std::size_t to = w.size();
    while (to - from > 1 && w[from] == 0.0) ++from;
    while (to - from > 1 && w[to - 1] == 0.0) --to;
    taps[o].first = static_cast<std::uint32_t>(first + static_cast<std::int64_t>(from));
    for (std::size_t k = from; k < to; ++k) taps[o].weights.push_back(static_cast<float>(w[k]));
  }
  return taps;
}

std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The horizontal pass over one row of vertically filtered samples, with the
// channel count fixed so the inner loop unrolls.
template <int CH>
void horizontal_row(const float* src, const std::vector<Taps>& taps, std::uint8_t* dst) {
  for (const Taps& t : taps) {
    float acc[CH] = {};
    const float* s = src + std::size_t{t.first} * CH;
    for (float w : t.weights) {
      for (int c = 0; c < CH; ++c) acc[c] += w * s[c];
      s += CH;
    }
    for (int c = 0; c < CH; ++c) *dst++ = to_byte(acc[c]);
  }
}

// Vertical pass first, over whole rows (contiguous, so it vectorises), then
// the horizontal pass over the fewer remaining rows.
Image resize_with(const Image& image, std::uint32_t width, std::uint32_t height, const std::vector<Taps>& htaps,
                  const std::vector<Taps>& vtaps) {
  const std::size_t in_row = image.row_bytes();

  Image out;
  out.width = width;
  out.height = height;
  out.layout = image.layout;
  out.pixels.resize(out.row_bytes() * height);
  std::vector<float> column(in_row);
  for (std::uint32_t y = 0; y < height; ++y) {
    const Taps& t = vtaps[y];
    std::fill(column.begin(), column.end(), 0.0f);
    for (std::size_t k = 0; k < t.weights.size(); ++k) {
      const float w = t.weights[k];
      const std::uint8_t* row = image.pixels.data() + in_row * (t.first + k);
      for (std::size_t i = 0; i < in_row; ++i) column[i] += w * row[i];
    }
    std::uint8_t* dst = out.pixels.data() + out.row_bytes() * y;
    switch (image.layout) {
      case ColorLayout::Gray:
        horizontal_row<1>(column.data(), htaps, dst);
        break;
      case ColorLayout::GrayAlpha:
        horizontal_row<2>(column.data(), htaps, dst);
        break;
      case ColorLayout::Rgb:
        horizontal_row<3>(column.data(), htaps, dst);
        break;
      case ColorLayout::Rgba:
        horizontal_row<4>(column.data(), htaps, dst);
        break;
    }
  }
  return out;
}

Image resize_with(const Image& image, std::uint32_t width, std::uint32_t height, Kernel kernel) {
  return resize_with(image, width, height, make_taps(image.width, width, kernel),
                     make_taps(image.height, height, kernel));
}

}  // namespace

Image resize_triangle(const Image& image, std::uint32_t width, std::uint32_t height) {
  return resize_with(image, width, height, Kernel{triangle, 1.0});
}

Image resize_lanczos3(const Image& image, std::uint32_t width, std::uint32_t height) {
  return resize_with(image, width, height, Kernel{lanczos3, 3.0});
}

Image resize_canvas_cubic(const Image& image, std::uint32_t width, std::uint32_t height) {
  return resize_with(image, width, height, make_point_cubic_taps(image.width, width),
                     make_point_cubic_taps(image.height, height));
}

ImageSize fit_within(std::uint32_t width, std::uint32_t height, std::uint32_t box_width, std::uint32_t box_height) {
  const double ratio = std::min(static_cast<double>(box_width) / width, static_cast<double>(box_height) / height);
  auto side = [ratio](std::uint32_t v) {
    return static_cast<std::uint32_t>(std::clamp(std::round(v * ratio), 1.0, 4294967295.0));
  };
  return ImageSize{side(width), side(height)};
}

std::optional<ThumbSize> thumbnail_size(std::uint32_t width, std::uint32_t height, std::uint32_t max_width) {
  if (width == 0 || height == 0) return std::nullopt;
  if (width <= max_width) return ThumbSize{width, height};
  double h = std::round(static_cast<double>(height) * max_width / width);
  return ThumbSize{max_width, static_cast<std::uint32_t>(std::max(1.0, h))};
}

}  // namespace vellicor
