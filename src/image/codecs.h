// The per-format decoders behind decode_image (image_decode.h). Each is
// given the whole file and the limit of what it may allocate for (checked
// once the decoded size and layout are known, before the pixels are
// allocated), and answers the image or a short failure text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/result.h"
#include "image/image.h"
#include "image/image_decode.h"

namespace vellicor::codecs {

using Bytes = std::span<const std::uint8_t>;

// "image too large: WxH" when width * height passes max_pixels, "empty
// image" when either is 0; nothing otherwise.
std::optional<std::string> check_pixel_count(std::uint64_t width, std::uint64_t height, std::uint64_t max_pixels);

Result<Image, std::string> decode_png(Bytes data, const DecodeLimit& limit);
// denom 1, 2, 4 or 8 decodes at that fraction of the size (libjpeg's DCT
// scaling); the limit bounds the decoded size.
Result<Image, std::string> decode_jpeg(Bytes data, const DecodeLimit& limit, unsigned denom = 1);
Result<Image, std::string> decode_gif(Bytes data, const DecodeLimit& limit);
Result<Image, std::string> decode_webp(Bytes data, const DecodeLimit& limit);
Result<Image, std::string> decode_tiff(Bytes data, const DecodeLimit& limit);
Result<Image, std::string> decode_bmp(Bytes data, const DecodeLimit& limit);

}  // namespace vellicor::codecs
