// PNG encoding through libpng.
#pragma once

#include <string>

#include "app/result.h"
#include "image/image.h"

namespace vellicor {

// The PNG file bytes of the image with libpng's default compression and
// filter settings, the colour layout of the image kept (8 bits per sample).
// Fails with libpng's message.
Result<std::string, std::string> encode_png(const Image& image);

// The PNG file bytes of the image converted to 8-bit RGBA (grey spread to
// RGB, a missing alpha 255), deflated at the fastest zlib level with
// adaptive row filtering (libpng picks the filter of each row among all
// five). Not interlaced; no ancillary chunks. Fails with libpng's message,
// e.g. "Invalid image width in IHDR" for a zero width or height.
Result<std::string, std::string> encode_png_fast(const Image& image);

}  // namespace vellicor
