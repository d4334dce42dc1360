// A fast path for the commonest PNGs: 8-bit RGB or RGBA, not interlaced.
//
// The image data is inflated in one call by libdeflate (about twice as fast
// as zlib's stream) and the rows unfiltered here. Every chunk's CRC and the
// stream's Adler-32 are checked, as libpng checks them.
//
// decode_png_fast answers the image (layout Rgb or Rgba), or nothing for any
// other file or any irregularity (another colour type or bit depth,
// interlacing, a palette, a transparency chunk, a bad CRC, a data stream of
// the wrong length, a size past the limit...): the caller then decodes with
// libpng, which gives the same pixels where both succeed and the proper error
// where the file is damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "image/image.h"
#include "image/image_decode.h"

namespace vellicor {

std::optional<Image> decode_png_fast(std::span<const std::uint8_t> png, const DecodeLimit& limit);

}  // namespace vellicor
