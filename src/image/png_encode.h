// PNG encoding with libpng's default compression and filter settings, the
// colour layout of the image kept (8 bits per sample).
#pragma once

#include <string>

#include "app/result.h"
#include "image/image.h"

namespace vellicor {

// The PNG file bytes of the image; fails with libpng's message.
Result<std::string, std::string> encode_png(const Image& image);

}  // namespace vellicor
