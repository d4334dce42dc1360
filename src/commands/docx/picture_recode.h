// Re-encoding one stored picture for compress_docx: recognised by its
// signature, decoded (refused when its decoded pixels would take more than
// 512 MiB: width x height x the decoded layout's channels), scaled down with
// Lanczos3 when its longest edge passes the target edge, and encoded by its
// format: JPEG as JPEG at the quality; PNG as fast PNG (RGBA) when PNGs are
// to stay PNG, else flattened onto white and encoded as JPEG; WebP as
// lossless WebP. Pure: safe to run on many threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/image_header.h"

namespace vellicor {

struct RecodeSettings {
  bool keep_png = false;          // the format argument is exactly "png"
  int quality = 80;               // 1..100
  std::uint64_t target_edge = 0;  // 0: no scaling
};

struct Recoded {
  std::string bytes;
  std::string extension;  // "jpg", "png" or "webp"
};

// The re-encoded picture, or nothing when the format is not recognised or
// not re-encoded (GIF, BMP, TIFF, ...), or decoding or encoding failed.
std::optional<Recoded> recode_picture(std::string_view bytes, const RecodeSettings& settings);

// The memory re-encoding the picture is expected to hold, from its header
// alone: its bytes, and 12 bytes for each pixel the header declares (the
// decoded pixels, their copy in the encoder's layout and the encoded output,
// at most 4 bytes a pixel each).
std::uint64_t recode_memory_estimate(std::string_view bytes);

// The target box of a width x height picture whose longest edge m passes
// target (s = target / m; each side round(side * s), halves away from
// zero), fitted with the picture's aspect; nothing when it keeps its size.
std::optional<ImageSize> scaled_size(std::uint32_t width, std::uint32_t height, std::uint64_t target);

}  // namespace vellicor
