/*
 * Takes a picture of a display and answers it as Base64 PNG text with its size. Both captures
 * choose a display, grab it whole and end in reply_for; the region capture cuts its rectangle out
 * of the full picture in between. Each step's failure is returned at once with a text naming that
 * step.
 */
#include "commands/screenshot/screen_grab.h"

#include <algorithm>
#include <cstring>

#include "image/png_encode.h"
#include "text/base64.h"

namespace vellicor {
namespace {

AppError capture_failed(const std::string& what, const std::string& e) {
  return app_error_new("SCREENSHOT.CAPTURE_FAILED", what + ": " + e);
}

AppError no_monitor() { return app_error_new("SCREENSHOT.NO_MONITOR", "没有检测到显示器"); }

// Width and height come from the image encoded, so after a crop they can be smaller than what was
// requested.
Result<json> reply_for(const Image& image) {
  const std::string data = TRY(encode_png_base64(image));
  return json{{"data_base64", data}, {"width", image.width}, {"height", image.height}};
}

// Nothing is checked here: the caller must keep left + width and top + height within the image.
Image crop(const Image& image, std::uint64_t left, std::uint64_t top, std::uint64_t width, std::uint64_t height) {
  Image out{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), image.layout, {}};
  out.pixels.resize(out.row_bytes() * out.height);
  // Rows are copied one at a time because source and result rows differ in length. With 4 channels
  // and left = 10, each copy starts 40 bytes into its source row.
  for (std::uint64_t y = 0; y < height; ++y)
    std::memcpy(out.pixels.data() + out.row_bytes() * y,
                image.pixels.data() + image.row_bytes() * (top + y) + left * image.channels(), out.row_bytes());
  return out;
}

}  // namespace

Result<std::string> encode_png_base64(const Image& image) {
  auto png = encode_png_fast(image);
  if (!png.ok()) return app_error_new("SCREENSHOT.ENCODE_FAILED", png.error());
  return base64_encode(*png);
}

Result<json> capture_screen(ScreenCapture& screen) {
  auto displays = screen.displays();
  if (!displays.ok()) return capture_failed("枚举显示器失败", displays.error());
  if (displays->empty()) return no_monitor();
  auto image = screen.capture(displays->front());
  if (!image.ok()) return capture_failed("截屏失败", image.error());
  return reply_for(*image);
}

Result<json> capture_region(ScreenCapture& screen, std::int32_t x, std::int32_t y, std::uint32_t width,
                            std::uint32_t height) {
  std::optional<ScreenDisplay> display = screen.display_at(x, y);
  if (!display) {
    auto displays = screen.displays();
    if (!displays.ok()) return capture_failed("定位显示器失败", displays.error());
    if (displays->empty()) return no_monitor();
    display = displays->front();
  }
  auto image = screen.capture(*display);
  if (!image.ok()) return capture_failed("截屏失败", image.error());
  // Signed 64-bit values keep x - display->x from overflowing or wrapping when the origin is
  // negative.
  const std::int64_t iw = image->width, ih = image->height;
  const std::int64_t left = std::min(iw, std::max<std::int64_t>(0, std::int64_t{x} - display->x));
  const std::int64_t top = std::min(ih, std::max<std::int64_t>(0, std::int64_t{y} - display->y));
  // left is at most iw, so the difference cannot go negative. With iw = 1920, left = 1900 and
  // width = 100, cw is 20.
  const std::int64_t cw = std::min<std::int64_t>(width, iw - left);
  const std::int64_t ch = std::min<std::int64_t>(height, ih - top);
  return reply_for(crop(*image, left, top, cw, ch));
}

}  // namespace vellicor
