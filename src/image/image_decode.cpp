/*
 * Checks an image's declared size against a limit and then hands the bytes to the codec for the
 * given format. decode_image and decode_jpeg_reduced both go through refuse_by_header, so a codec
 * starts only after the header has been read and its size accepted. The codec gets the same limit
 * again, because the number of channels is known only there. Failures travel back as texts, and no
 * state is kept between calls.
 */
#include "image/image_decode.h"

#include <algorithm>

#include "image/byte_source.h"
#include "image/codecs.h"
#include "image/image_header.h"

namespace vellicor {
namespace codecs {

// Zero sides go first, as height is a divisor. Dividing instead of multiplying cannot overflow and
// is still exact: with max_pixels 100,000,000 and height 10,000 a width of 10,000 passes and
// 10,001 is refused.
std::optional<std::string> check_pixel_count(std::uint64_t width, std::uint64_t height, std::uint64_t max_pixels) {
  if (width == 0 || height == 0) return std::string("empty image");
  if (width > max_pixels / height) return "image too large: " + std::to_string(width) + "x" + std::to_string(height);
  return std::nullopt;
}

}  // namespace codecs

std::optional<std::string> DecodeLimit::refusal(std::uint64_t width, std::uint64_t height, unsigned channels) const {
  if (auto refused = codecs::check_pixel_count(width, height, max_pixels)) return refused;
  // The pixel check has to come first: it bounds width * height by max_pixels, so the product
  // cannot wrap. With max_bytes 1000 and 3 channels the bound is 333 pixels. A channel count of 0
  // counts as 1 to avoid dividing by zero.
  if (width * height > max_bytes / std::max(channels, 1u))
    return "image too large: " + std::to_string(width) + "x" + std::to_string(height);
  return std::nullopt;
}

namespace {

const char* format_name(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return "PNG";
    case ImageFormat::Jpeg:
      return "JPEG";
    case ImageFormat::Gif:
      return "GIF";
    case ImageFormat::WebP:
      return "WebP";
    case ImageFormat::Bmp:
      return "BMP";
    case ImageFormat::Tiff:
      return "TIFF";
  }
  return "";
}

std::optional<std::string> refuse_by_header(std::span<const std::uint8_t> data, ImageFormat format,
                                            const DecodeLimit& limit) {
  MemorySource source(data);
  auto size = decodable_size(source, format, limit);
  if (!size.ok()) return std::move(size).error();
  return std::nullopt;
}

}  // namespace

// One byte a pixel is the least any layout takes.
Result<ImageSize, std::string> decodable_size(ByteSource& source, ImageFormat format, const DecodeLimit& limit) {
  std::optional<ImageSize> size = read_image_size(source, format);
  if (!size) return err("not a " + std::string(format_name(format)) + " image");
  // A 1000x1000 GIF with max_bytes 2,000,000 passes here, and decode_gif then refuses it at 4
  // bytes a pixel.
  if (auto refused = limit.refusal(size->width, size->height, 1)) return err(std::move(*refused));
  return *size;
}

Result<Image, std::string> decode_jpeg_reduced(std::span<const std::uint8_t> data, unsigned denom) {
  const DecodeLimit limit;
  // The full size counts, not the reduced one: a 12000x10000 JPEG is refused even with denom 8.
  if (auto refused = refuse_by_header(data, ImageFormat::Jpeg, limit)) return err(*refused);
  return codecs::decode_jpeg(data, limit, denom);
}

Result<Image, std::string> decode_image(std::span<const std::uint8_t> data, ImageFormat format,
                                        const DecodeLimit& limit) {
  if (auto refused = refuse_by_header(data, format, limit)) return err(*refused);
  switch (format) {
    case ImageFormat::Png:
      return codecs::decode_png(data, limit);
    case ImageFormat::Jpeg:
      return codecs::decode_jpeg(data, limit);
    case ImageFormat::Gif:
      return codecs::decode_gif(data, limit);
    case ImageFormat::WebP:
      return codecs::decode_webp(data, limit);
    case ImageFormat::Bmp:
      return codecs::decode_bmp(data, limit);
    case ImageFormat::Tiff:
      return codecs::decode_tiff(data, limit);
  }
  return err(std::string("unknown image format"));
}

}  // namespace vellicor
