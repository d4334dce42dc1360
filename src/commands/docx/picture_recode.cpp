/*
 * Takes a picture through decoding, optional shrinking and encoding, with the signature alone
 * choosing the path. Failure at any stage gives nothing rather than partial output. scaled_size
 * and recode_memory_estimate work from dimensions, without decoding pixels.
 */
#include "commands/docx/picture_recode.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "commands/docx/picture_info.h"
#include "image/image_decode.h"
#include "image/jpeg_encode.h"
#include "image/pixel_convert.h"
#include "image/png_encode.h"
#include "image/resize.h"
#include "image/webp_encode.h"

namespace vellicor {
namespace {

// Decoding a picture may take at most 512 MiB of decoded pixels, whatever
// their number.
constexpr DecodeLimit kRecodeDecodeLimit{UINT64_MAX, std::uint64_t{512} << 20};

std::uint32_t rounded_side(double side) {
  double r = std::round(side);
  // Clamping comes before the cast because converting a double outside the 32-bit range is
  // undefined.
  return static_cast<std::uint32_t>(std::clamp(r, 0.0, 4294967295.0));
}

}  // namespace

std::optional<ImageSize> scaled_size(std::uint32_t width, std::uint32_t height, std::uint64_t target) {
  std::uint32_t longest = std::max(width, height);
  if (target < 1 || longest <= target || width == 0 || height == 0) return std::nullopt;
  // For 4000 x 3000 and target 2000, s is 0.5 and the box 2000 x 1500.
  double s = static_cast<double>(target) / longest;
  return fit_within(width, height, rounded_side(width * s), rounded_side(height * s));
}

std::uint64_t recode_memory_estimate(std::string_view bytes) {
  std::optional<ImageSize> size = stored_picture_size(bytes);
  // Widened before multiplying so that large sides do not wrap at 32 bits. A 4000 x 3000 picture
  // adds 144,000,000 bytes; an unreadable size adds none.
  std::uint64_t pixels = size ? std::uint64_t{size->width} * size->height : 0;
  return bytes.size() + pixels * 12;
}

std::optional<Recoded> recode_picture(std::string_view bytes, const RecodeSettings& settings) {
  auto format = picture_format(bytes);
  if (!format || (*format != ImageFormat::Jpeg && *format != ImageFormat::Png && *format != ImageFormat::WebP))
    return std::nullopt;
  auto decoded = decode_image(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), *format,
                              kRecodeDecodeLimit);
  if (!decoded.ok()) return std::nullopt;
  Image image = std::move(decoded).value();
  if (auto size = scaled_size(image.width, image.height, settings.target_edge))
    image = resize_lanczos3(image, size->width, size->height);
  // Starts as an error only to have a value; each branch below overwrites it.
  Result<std::string, std::string> encoded = err(std::string());
  std::string extension;
  if (*format == ImageFormat::Jpeg) {
    encoded = encode_jpeg(image, settings.quality);
    extension = "jpg";
  } else if (*format == ImageFormat::Png && settings.keep_png) {
    encoded = encode_png_fast(image);
    extension = "png";
  } else if (*format == ImageFormat::Png) {
    // JPEG has no alpha channel, so transparency is flattened first. The extension follows the new
    // encoding, so a PNG can come back as "jpg".
    encoded = encode_jpeg(flatten_onto_white(image), settings.quality);
    extension = "jpg";
  } else {
    encoded = encode_webp_lossless(image);
    extension = "webp";
  }
  if (!encoded.ok()) return std::nullopt;
  return Recoded{std::move(encoded).value(), extension};
}

}  // namespace vellicor
