// Lossless WebP encoding through libwebp.
#pragma once

#include <string>

#include "app/result.h"
#include "image/image.h"

namespace vellicor {

// The WebP file bytes of the image converted to 8-bit RGBA, encoded
// losslessly: a RIFF "WEBP" container with one "VP8L" chunk. Every sample
// is kept exactly, the colour under fully transparent pixels included.
// libwebp's default effort (method 4, quality 75). Fails with a text naming
// libwebp's error, e.g. "WebP encoding failed: bad dimension" for a side
// of 0 or above 16383.
Result<std::string, std::string> encode_webp_lossless(const Image& image);

}  // namespace vellicor
