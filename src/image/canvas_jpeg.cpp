#include "image/canvas_jpeg.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "image/codecs.h"
#include "image/jpeg_encode.h"
#include "image/png_fast_decode.h"

namespace vellicor {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {137, 80, 78, 71, 13, 10, 26, 10};

// Chunks after which the web view's samples are no longer the stored ones.
constexpr std::array<std::string_view, 7> kChangingChunks = {"gAMA", "cHRM", "iCCP", "sRGB", "cICP", "eXIf", "acTL"};

std::uint32_t big_endian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// True when the file is a PNG with 8-bit (or fewer) samples and none of the changing chunks.
bool plain_png(std::span<const std::uint8_t> png) {
  if (png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), png.begin())) return false;
  std::size_t at = kSignature.size();
  bool header = false;
  while (at + 12 <= png.size()) {
    const std::uint64_t length = big_endian32(png.data() + at);
    const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
    if (length > png.size() - at - 12) return false;
    if (type == "IHDR") {
      if (length < 13 || png[at + 8 + 8] > 8) return false;
      header = true;
    }
    if (std::find(kChangingChunks.begin(), kChangingChunks.end(), type) != kChangingChunks.end()) return false;
    if (type == "IEND") break;
    at += 12 + length;
  }
  return header;
}

bool opaque(const Image& image) {
  if (image.layout != ColorLayout::Rgba && image.layout != ColorLayout::GrayAlpha) return true;
  const int channels = image.channels();
  for (std::size_t i = channels - 1; i < image.pixels.size(); i += channels)
    if (image.pixels[i] != 255) return false;
  return true;
}

}  // namespace

Result<std::string, std::string> canvas_jpeg_of_png(std::span<const std::uint8_t> png, int quality,
                                                    std::uint64_t max_pixels) {
  if (!plain_png(png)) return err(std::string("not a plain PNG"));
  DecodeLimit limit;
  limit.max_pixels = max_pixels;
  std::optional<Image> fast = decode_png_fast(png, limit);
  Result<Image, std::string> image =
      fast ? Result<Image, std::string>(std::move(*fast)) : codecs::decode_png(png, limit);
  if (!image) return err(image.error());
  if (!opaque(*image)) return err(std::string("not opaque"));
  return encode_canvas_jpeg(*image, quality);
}

}  // namespace vellicor
