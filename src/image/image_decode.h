// Decoding a whole image with the platform's codec libraries (libpng,
// libjpeg-turbo, giflib, libwebp, libtiff; BMP by our own reader).
//
// Before any pixel memory is taken the size is read from the header and
// checked against the decode's limit (DecodeLimit, by default
// kMaxDecodePixels); the libraries' own header parse is checked again, with
// the decoded layout, before their output is allocated, so a hostile header can
// never make the decoder take more than the limit's worth of memory.
//
// The colour layout is kept where the format has one: grey, grey with alpha,
// RGB and RGBA stay so (16-bit samples are reduced to 8 bits; palette images
// become RGB or RGBA). JPEG gives grey or RGB (CMYK is converted to RGB);
// GIF its first frame as RGBA; WebP RGB or RGBA; TIFF RGBA.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/result.h"
#include "image/byte_source.h"
#include "image/image_header.h"
#include "image/image.h"
#include "image/image_format.h"

namespace vellicor {

// The largest number of pixels a decode accepts by default (100 megapixels).
inline constexpr std::uint64_t kMaxDecodePixels = 100'000'000;

// What one decode may take: at most max_pixels pixels, and at most
// max_bytes bytes of decoded pixels (width x height x the channels of the
// layout the decoder gives, one byte a sample).
struct DecodeLimit {
  std::uint64_t max_pixels = kMaxDecodePixels;
  std::uint64_t max_bytes = UINT64_MAX;

  // "empty image" for a zero side, "image too large: WxH" past either
  // bound, else nothing.
  std::optional<std::string> refusal(std::uint64_t width, std::uint64_t height, unsigned channels) const;
};

// The size the header of an image of `format` declares (read from source,
// only the bytes the header takes) when the decoder may run on it; else the
// refusal decode_image gives: "not a PNG image" (and the like) when the
// header does not read, or the limit's refusal of the size.
Result<ImageSize, std::string> decodable_size(ByteSource& source, ImageFormat format, const DecodeLimit& limit = {});

// The image held in data, decoded as `format`. Fails with a short English
// text: "not a PNG image" (and the like) when the header does not read,
// "image too large: WxH" beyond the limit, "empty image" for a zero width or
// height, or the library's message for damaged data.
Result<Image, std::string> decode_image(std::span<const std::uint8_t> data, ImageFormat format,
                                        const DecodeLimit& limit = {});

// The JPEG held in data decoded at 1/denom of its size (denom 1, 2, 4 or 8)
// through libjpeg-turbo's DCT scaling, which computes each output pixel from
// the block of denom x denom source pixels it stands for (at 1/8 the block
// mean, the DC coefficient) at a fraction of the cost of a full decode. The
// result is ceil(W / denom) x ceil(H / denom), grey or RGB as decode_image
// gives. The full size is read from the header and checked against
// kMaxDecodePixels first; failures as decode_image.
Result<Image, std::string> decode_jpeg_reduced(std::span<const std::uint8_t> data, unsigned denom);

}  // namespace vellicor
