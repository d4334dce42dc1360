/*
 * Turns a PNG into a canvas-style JPEG only when its chunks and alpha allow it. The cheap chunk
 * check runs before decoding, the opacity check needs the decoded pixels, and resizing comes last.
 * Each refusal returns a text instead of a file.
 */
#include "image/canvas_jpeg.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "image/codecs.h"
#include "image/jpeg_encode.h"
#include "image/png_chunks.h"
#include "image/png_fast_decode.h"
#include "image/resize.h"

namespace vellicor {
namespace {

// Chunks after which the web view's samples are no longer the stored ones.
constexpr std::array<std::string_view, 7> kChangingChunks = {"gAMA", "cHRM", "iCCP", "sRGB", "cICP", "eXIf", "acTL"};

// True when the file is a PNG with 8-bit (or fewer) samples and none of the changing chunks.
bool plain_png(std::span<const std::uint8_t> png) {
  bool header = false;
  bool plain = true;
  const PngWalk walk = walk_png_chunks(png, [&](const PngChunk& chunk) {
    // Byte 8 of the 13-byte IHDR data is the bit depth. Since plain also needs header, a chunk
    // ahead of IHDR fails the test.
    if (chunk.type == "IHDR") header = chunk.payload.size() >= 13 && chunk.payload[8] <= 8;
    plain = header && std::find(kChangingChunks.begin(), kChangingChunks.end(), chunk.type) == kChangingChunks.end();
    return plain;
  });
  return plain && header && walk != PngWalk::NotPng && walk != PngWalk::Cut;
}

bool opaque(const Image& image) {
  if (image.layout != ColorLayout::Rgba && image.layout != ColorLayout::GrayAlpha) return true;
  const int channels = image.channels();
  // Alpha is the last sample of each pixel: indexes 3, 7, 11 for RGBA and 1, 3, 5 for gray with
  // alpha.
  for (std::size_t i = channels - 1; i < image.pixels.size(); i += channels)
    if (image.pixels[i] != 255) return false;
  return true;
}

}  // namespace

Result<std::string, std::string> canvas_jpeg_of_png(std::span<const std::uint8_t> png, int quality,
                                                    std::uint64_t max_pixels, std::optional<ImageSize> size) {
  if (!plain_png(png)) return err(std::string("not a plain PNG"));
  DecodeLimit limit;
  limit.max_pixels = max_pixels;
  // An empty result from the fast decoder is not an error: the general decoder then takes the file
  // and supplies any failure text.
  std::optional<Image> fast = decode_png_fast(png, limit);
  Result<Image, std::string> image =
      fast ? Result<Image, std::string>(std::move(*fast)) : codecs::decode_png(png, limit);
  if (!image) return err(image.error());
  if (!opaque(*image)) return err(std::string("not opaque"));
  if (!size || (size->width == image->width && size->height == image->height))
    return encode_canvas_jpeg(*image, quality);
  // One side may stay the same, so 800x600 to 800x300 passes; a zero side is refused along with
  // enlargements.
  if (size->width == 0 || size->height == 0 || size->width > image->width || size->height > image->height)
    return err(std::string("not a reduction"));
  return encode_canvas_jpeg(resize_canvas_cubic(*image, size->width, size->height), quality);
}

}  // namespace vellicor
