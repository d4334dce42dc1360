// The JPEG that the page makes of a PNG picture when it re-encodes it, at its
// own size or reduced, made in the core.
//
// The page re-encodes a picture by decoding it, drawing it onto a white
// canvas of the same size and asking the canvas for a JPEG. For an 8-bit PNG
// that the web view takes exactly as stored and that is opaque everywhere,
// the canvas holds the PNG's samples unchanged, and its encoder is libjpeg
// with known settings (encode_canvas_jpeg): the file can be made here, byte
// for byte, on the core's threads instead of the page's workers.
//
// canvas_jpeg_of_png answers that file, or a short text when the core cannot
// promise the page's result, so that the page does the work itself:
// - "not a plain PNG": no PNG signature, a chunk list that does not read, a
//   bit depth of 16, or a chunk that makes the web view change the samples
//   (gAMA, cHRM, iCCP, sRGB, cICP), turn the picture (eXIf) or animate it
//   (acTL);
// - "not opaque": a pixel whose alpha is below 255 (the canvas blends it with
//   the white ground);
// - the decoder's text for damaged data, "empty image", or "image too large:
//   WxH" past `max_pixels`.
// `quality` is the page's 0..100 (the canvas's option times 100); 0 acts as 1.
//
// With a `size` other than the picture's, the picture is first reduced to it
// as the page's decoder does when asked for a smaller bitmap
// (resize_canvas_cubic): the samples then agree with the page's within one
// level per channel, not exactly, so the file is the same picture but not
// always the same bytes. A size larger than the picture in either side is
// refused with "not a reduction".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/result.h"
#include "image/image_header.h"

namespace vellicor {

Result<std::string, std::string> canvas_jpeg_of_png(std::span<const std::uint8_t> png, int quality,
                                                    std::uint64_t max_pixels,
                                                    std::optional<ImageSize> size = std::nullopt);

}  // namespace vellicor
