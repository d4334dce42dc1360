// The difference hash of an image file (dhash.h), decoded as the format its
// extension names; the content is never sniffed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/result.h"

namespace vellicor {

struct ImageHash {
  std::uint64_t hash = 0;
  std::uint32_t width = 0;  // of the image as stored, before any reduction
  std::uint32_t height = 0;
};

// Reads the whole file, checks the pixel count its header declares, and
// decodes it. A JPEG whose box thumbnail allows it (dhash_reduction) is
// decoded reduced by libjpeg-turbo's DCT scaling, which gives the same cell
// means; every other image is decoded whole.
//
// Fails with DEDUP.DECODE_FAILED, detail "无法解码图片: {e}", params
// {"path": path}, where {e} is the system error text when the file cannot be
// read, "The image format could not be determined" for a name without an
// extension, "The file extension `.x` was not recognized as an image
// format" for an unknown one, or the decoder's message (a damaged file,
// content of another format, too many pixels).
Result<ImageHash> image_dhash(const std::filesystem::path& path);

// The failure image_dhash gives for path with the decoder's message e:
// DEDUP.DECODE_FAILED "无法解码图片: {e}" {"path": path}; also the failure of
// a file whose hashing ran out of memory (e "out of memory").
AppError dhash_decode_failed(const std::filesystem::path& path, const std::string& e);

}  // namespace vellicor
