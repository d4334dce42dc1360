// Screen capture behind a narrow interface, so tests can replace it: the
// active displays with their place in global display coordinates, the
// display under a point, and the pixels of one display.
//
// On Linux the displays are the X server's XRandR monitors (under Wayland,
// XWayland's root window), read from the display named by $DISPLAY; the
// pixels come from the root window through XGetImage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/result.h"
#include "image/image.h"

namespace vellicor {

struct ScreenDisplay {
  std::int32_t x = 0;  // origin in global display coordinates
  std::int32_t y = 0;
  std::uint32_t width = 0;  // in pixels
  std::uint32_t height = 0;
  bool operator==(const ScreenDisplay&) const = default;
};

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The active displays, the primary one first, then the others in the
  // system's order; a failure text when they cannot be listed (no display
  // server, say).
  virtual Result<std::vector<ScreenDisplay>, std::string> displays() = 0;
  // The first active display (in the order of displays()) that contains the
  // point; nothing when none does or the lookup fails.
  virtual std::optional<ScreenDisplay> display_at(double x, double y) = 0;
  // The display's pixels as 8-bit RGBA (alpha 255), width x height as the
  // display gives them; a failure text otherwise.
  virtual Result<Image, std::string> capture(const ScreenDisplay& display) = 0;
};

// The capture of the running X server; lives as long as the process. Each
// call opens its own connection to $DISPLAY and closes it again.
ScreenCapture& system_screen_capture();

}  // namespace vellicor
