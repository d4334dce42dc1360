// capture_screen and capture_region: the screen, or a rectangle of the
// display under a point, as a Base64 PNG. Replies are ScreenCaptureResult
// {data_base64, width, height}; no params are ever set on a failure.
#pragma once

#include <cstdint>
#include <string>

#include "app/result.h"
#include "image/image.h"
#include "platform/screen/screen_capture.h"

namespace vellicor {

// The standard Base64 (with padding) of encode_png_fast(image) (8-bit RGBA,
// fastest deflate level, adaptive filters); SCREENSHOT.ENCODE_FAILED with
// the encoder's message, e.g. for an image without pixels.
Result<std::string> encode_png_base64(const Image& image);

// The first display whole. Failures: SCREENSHOT.CAPTURE_FAILED "枚举显示器失败:
// {e}" when the displays cannot be listed, SCREENSHOT.NO_MONITOR "没有检测到显示器"
// when there is none, SCREENSHOT.CAPTURE_FAILED "截屏失败: {e}" when it cannot
// be captured, or the failure of encode_png_base64.
Result<json> capture_screen(ScreenCapture& screen);

// The rectangle of width x height pixels at the global point (x, y), taken
// from the display under the point or, when there is none, from the first
// display (listing failure: SCREENSHOT.CAPTURE_FAILED "定位显示器失败: {e}"; none:
// SCREENSHOT.NO_MONITOR). With the display's image of IW x IH and origin
// (ox, oy), computed in 64 bits: left = min(IW, max(0, x - ox)), top =
// min(IH, max(0, y - oy)), cw = min(width, IW - left), ch = min(height,
// IH - top). A rectangle cut to nothing fails in encode_png_base64. Capture
// failure: SCREENSHOT.CAPTURE_FAILED "截屏失败: {e}".
Result<json> capture_region(ScreenCapture& screen, std::int32_t x, std::int32_t y, std::uint32_t width,
                            std::uint32_t height);

}  // namespace vellicor
