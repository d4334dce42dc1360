// The pixel size of an image read from its header alone (no pixel is
// decoded). The format is recognised from the leading bytes, never from a
// file name: PNG, JPEG, WebP (lossy, lossless, extended), BMP, TIFF and GIF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/result.h"

namespace vellicor {

struct ImageSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The size, or the reader's message: "The image format could not be
// determined" for unknown content, "Format error decoding FORMAT: ..." for a
// recognised but damaged header.
Result<ImageSize, std::string> read_image_size(std::string_view bytes);

}  // namespace vellicor
