// The pixel size of an image read from its header alone (no pixel is
// decoded). The format is recognised from the leading bytes, never from a
// file name: PNG, JPEG, WebP (lossy, lossless, extended), BMP, TIFF and GIF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/result.h"
#include "image/image_header.h"

namespace vellicor {

// The size, or the reader's message: "The image format could not be
// determined" for unknown content, "Format error decoding FORMAT: ..." for a
// recognised but damaged header.
Result<ImageSize, std::string> read_image_size(std::string_view bytes);

}  // namespace vellicor
