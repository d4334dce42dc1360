// What the document tools learn about a stored picture from its bytes alone:
// the format from its signature (never from the name) and the pixel size
// from its header.
#pragma once

#include <optional>
#include <string_view>

#include "image/image_format.h"
#include "image/image_header.h"

namespace vellicor {

std::optional<ImageFormat> picture_format(std::string_view bytes);

// The size the header declares; nothing for an unknown format or a header
// that cannot be read from these bytes.
std::optional<ImageSize> stored_picture_size(std::string_view bytes);

// max(width, height), or nothing when the size cannot be read.
std::optional<std::uint32_t> longest_edge(std::string_view bytes);

}  // namespace vellicor
