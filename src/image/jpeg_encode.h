// Baseline JPEG encoding through libjpeg-turbo.
#pragma once

#include <string>

#include "app/result.h"
#include "image/image.h"

namespace vellicor {

// The JPEG file bytes of the image as 8-bit RGB: grey is spread to RGB and
// alpha is dropped, not composited (flatten_onto_white first where a white
// background is wanted). Three YCbCr components, all sampled 1x1 (no chroma
// subsampling), baseline sequential, optimised Huffman tables.
//
// quality is clamped to 1..100 (0 and below become 1). The quantisation
// tables are the luminance and chrominance tables of ITU-T T.81 Annex K,
// scaled by a factor of 5000 / q percent (integer division) below 50 and
// 200 - 2q percent from 50 on: each entry becomes (entry * factor + 50) /
// 100, integer division, clamped to 1..255. The file stores them in
// zig-zag order.
//
// Fails with libjpeg's message, e.g. for a side above 65500 pixels (the
// library's limit), or "empty image" for a zero width or height.
Result<std::string, std::string> encode_jpeg(const Image& image, int quality);

// The JPEG file bytes the page's canvas gives for the image at this quality
// (its quality option times 100): the same 8-bit RGB rows, libjpeg's
// defaults at the quality clamped to 1..100 (baseline tables, 4:2:0 chroma
// sampling, the integer DCT), optimised Huffman tables, the JFIF header and
// after it the canvas's sRGB profile (kCanvasSrgbProfile) in one APP2
// "ICC_PROFILE" segment. Fails as encode_jpeg does.
Result<std::string, std::string> encode_canvas_jpeg(const Image& image, int quality);

}  // namespace vellicor
