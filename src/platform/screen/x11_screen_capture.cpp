// XRandR monitors and XGetImage of the root window. X protocol errors are
// caught by an error handler (Xlib's default one would end the process) and
// reported as failures of the call that caused them.
//
// Our own headers come first: Xlib defines macros (Status, Bool, None) that
// would clash with names in them.
#include "platform/screen/screen_capture.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <mutex>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace vellicor {
namespace {

// The code of the latest protocol error, stored by record_x_error and read by grab. It is
// process-wide because Xlib has one error handler for all connections.
std::atomic<int> last_x_error{0};

int record_x_error(Display*, XErrorEvent* event) {
  last_x_error.store(event->error_code);
  return 0;
}

struct CloseDisplay {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using Connection = std::unique_ptr<Display, CloseDisplay>;

Result<Connection, std::string> connect() {
  static std::once_flag handler_installed;
  // Installed before the connection is opened, so that errors of the requests made on it do not
  // reach the default handler.
  std::call_once(handler_installed, [] { XSetErrorHandler(record_x_error); });
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = XDisplayName(nullptr);
    return err("cannot open X display \"" + std::string(name ? name : "") + "\"");
  }
  return Connection(display);
}

Result<std::vector<ScreenDisplay>, std::string> list_monitors(Display* display) {
  int event_base = 0, error_base = 0;
  const Window root = DefaultRootWindow(display);
  std::vector<ScreenDisplay> out;
  if (!XRRQueryExtension(display, &event_base, &error_base)) {
    // No XRandR: the whole root window is the one display.
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, root, &attrs)) return err(std::string("cannot read the root window"));
    out.push_back(
        ScreenDisplay{0, 0, static_cast<std::uint32_t>(attrs.width), static_cast<std::uint32_t>(attrs.height)});
    return out;
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
  // A null array with count 0 is no failure: the loop does not run and the list comes back empty.
  if (!monitors && count < 0) return err(std::string("XRRGetMonitors failed"));
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    if (m.width <= 0 || m.height <= 0) continue;
    ScreenDisplay d{m.x, m.y, static_cast<std::uint32_t>(m.width), static_cast<std::uint32_t>(m.height)};
    // Monitors A, B, C with B primary come out as B, A, C.
    if (m.primary) out.insert(out.begin(), d);
    else out.push_back(d);
  }
  if (monitors) XRRFreeMonitors(monitors);
  return out;
}

// The bit position and width of a colour mask (0x00ff0000 -> 16, 8).
struct Channel {
  int shift;
  int bits;
};
Channel channel_of(unsigned long mask) {
  // countr_zero of 0 is the full width of the type, too far to shift by; with {0, 0} sample
  // returns 0 before shifting.
  if (mask == 0) return {0, 0};
  return {std::countr_zero(mask), std::popcount(mask)};
}
std::uint8_t sample(unsigned long pixel, Channel c) {
  if (c.bits == 0) return 0;
  // Wider channels lose their low bits: of 10 bits, 1023 >> 2 is 255. Narrower ones are scaled so
  // that their maximum becomes 255: of 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
  const unsigned long v = (pixel >> c.shift) & ((1ul << c.bits) - 1);
  return static_cast<std::uint8_t>(c.bits >= 8 ? v >> (c.bits - 8) : v * 255 / ((1ul << c.bits) - 1));
}

Result<Image, std::string> grab(Display* display, const ScreenDisplay& target) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(display, root, &attrs)) return err(std::string("cannot read the root window"));
  // The part of the display that lies on the root window; outside it the
  // image stays black.
  const std::int64_t left = std::max<std::int64_t>(target.x, 0), top = std::max<std::int64_t>(target.y, 0);
  // The sums are made in 64 bits because x plus width may not fit in 32. A display at x = -100,
  // 800 wide, on a root 1920 wide gives left 0 and right 700.
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{target.x} + target.width, attrs.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{target.y} + target.height, attrs.height);
  Image image{target.width, target.height, ColorLayout::Rgba, {}};
  image.pixels.assign(image.row_bytes() * image.height, 0);
  // Alpha is set here for the whole image; the copy loop writes only the three colour bytes.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  // An empty overlap must end here, since the differences below are cast to unsigned and a
  // negative one would become huge.
  if (right <= left || bottom <= top) return image;

  last_x_error.store(0);
  XImage* shot =
      XGetImage(display, root, static_cast<int>(left), static_cast<int>(top), static_cast<unsigned>(right - left),
                static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  // Waits until the server has handled the requests so far, so that an error code is stored before
  // the next line reads it.
  XSync(display, False);
  if (!shot) return err("XGetImage failed (X error " + std::to_string(last_x_error.load()) + ")");
  const Channel r = channel_of(shot->red_mask), g = channel_of(shot->green_mask), b = channel_of(shot->blue_mask);
  for (int y = 0; y < shot->height; ++y) {
    // Finds where a row of the shot starts in the image. For the display at x = -100, the offset
    // is 100 pixels or 400 bytes, which stay black.
    std::uint8_t* out = image.pixels.data() + image.row_bytes() * (y + top - target.y) + (left - target.x) * 4;
    for (int x = 0; x < shot->width; ++x, out += 4) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      out[0] = sample(pixel, r), out[1] = sample(pixel, g), out[2] = sample(pixel, b);
    }
  }
  XDestroyImage(shot);
  return image;
}

class X11ScreenCapture : public ScreenCapture {
 public:
  Result<std::vector<ScreenDisplay>, std::string> displays() override {
    Connection display = TRY(connect());
    return list_monitors(display.get());
  }

  std::optional<ScreenDisplay> display_at(double x, double y) override {
    auto listed = displays();
    if (!listed.ok()) return std::nullopt;
    // Right and bottom edges are exclusive: of two displays 1920 wide side by side, x = 1920 lies
    // only on the second.
    for (const ScreenDisplay& d : *listed)
      if (x >= d.x && x < static_cast<double>(d.x) + d.width && y >= d.y && y < static_cast<double>(d.y) + d.height)
        return d;
    return std::nullopt;
  }

  Result<Image, std::string> capture(const ScreenDisplay& target) override {
    // The connection closes on return, when the image already holds its own copy of the pixels.
    Connection display = TRY(connect());
    return grab(display.get(), target);
  }
};

}  // namespace

ScreenCapture& system_screen_capture() {
  static X11ScreenCapture capture;
  return capture;
}

}  // namespace vellicor
