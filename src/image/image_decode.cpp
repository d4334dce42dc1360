#include "image/image_decode.h"

#include "image/byte_source.h"
#include "image/codecs.h"
#include "image/image_header.h"

namespace vellicor {
namespace codecs {

std::optional<std::string> check_pixel_count(std::uint64_t width, std::uint64_t height, std::uint64_t max_pixels) {
  if (width == 0 || height == 0) return std::string("empty image");
  if (width > max_pixels / height)
    return "image too large: " + std::to_string(width) + "x" + std::to_string(height);
  return std::nullopt;
}

}  // namespace codecs

namespace {

const char* format_name(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png: return "PNG";
    case ImageFormat::Jpeg: return "JPEG";
    case ImageFormat::Gif: return "GIF";
    case ImageFormat::WebP: return "WebP";
    case ImageFormat::Bmp: return "BMP";
    case ImageFormat::Tiff: return "TIFF";
  }
  return "";
}

// The refusal of data whose header does not read as `format` or declares
// more pixels than the limit; nothing when the decoder may run.
std::optional<std::string> refuse_by_header(std::span<const std::uint8_t> data, ImageFormat format) {
  MemorySource source(data);
  std::optional<ImageSize> size = read_image_size(source, format);
  if (!size) return "not a " + std::string(format_name(format)) + " image";
  return codecs::check_pixel_count(size->width, size->height, kMaxDecodePixels);
}

}  // namespace

Result<Image, std::string> decode_jpeg_reduced(std::span<const std::uint8_t> data, unsigned denom) {
  if (auto refused = refuse_by_header(data, ImageFormat::Jpeg)) return err(*refused);
  return codecs::decode_jpeg(data, kMaxDecodePixels, denom);
}

Result<Image, std::string> decode_image(std::span<const std::uint8_t> data, ImageFormat format) {
  if (auto refused = refuse_by_header(data, format)) return err(*refused);
  switch (format) {
    case ImageFormat::Png: return codecs::decode_png(data, kMaxDecodePixels);
    case ImageFormat::Jpeg: return codecs::decode_jpeg(data, kMaxDecodePixels);
    case ImageFormat::Gif: return codecs::decode_gif(data, kMaxDecodePixels);
    case ImageFormat::WebP: return codecs::decode_webp(data, kMaxDecodePixels);
    case ImageFormat::Bmp: return codecs::decode_bmp(data, kMaxDecodePixels);
    case ImageFormat::Tiff: return codecs::decode_tiff(data, kMaxDecodePixels);
  }
  return err(std::string("unknown image format"));
}

}  // namespace vellicor
