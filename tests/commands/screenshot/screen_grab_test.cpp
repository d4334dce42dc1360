/*
 * Drives the screenshot commands with a fake screen whose pixels encode their own position, so a
 * crop's origin can be read from its first pixel. The fixture registers the commands with screen_
 * by reference; a test changes the fake's list or failures between calls and the next call sees
 * it. Replies come back as PNG data, which reply_image decodes and checks before pixels are
 * compared.
 */
#include <gtest/gtest.h>

#include <climits>

#include "commands/screenshot/screenshot_commands.h"
#include "commands/screenshot/screenshot_support.h"
#include "support/command_harness.h"

namespace vellicor::testing {
namespace {

// Displays given by the test. A captured pixel tells where it came from:
// R and G are its x and y in the display's image (mod 256), B the display's
// index.
class FakeScreen : public ScreenCapture {
 public:
  std::vector<ScreenDisplay> list;
  std::optional<std::string> list_failure;
  // Stays set until a test resets it, and leaves displays() and display_at() working.
  std::optional<std::string> capture_failure;

  Result<std::vector<ScreenDisplay>, std::string> displays() override {
    // The failure wins over the list, even when displays are present.
    if (list_failure) return err(*list_failure);
    return list;
  }
  std::optional<ScreenDisplay> display_at(double x, double y) override {
    // Ranges are half open, so x = 1600 belongs to the second display and not the first. The sums
    // are made in double: a display at INT_MAX - 99 with width 100 ends at 2147483648 instead of
    // wrapping.
    for (const ScreenDisplay& d : list)
      if (x >= d.x && x < double(d.x) + d.width && y >= d.y && y < double(d.y) + d.height) return d;
    return std::nullopt;
  }
  Result<Image, std::string> capture(const ScreenDisplay& display) override {
    if (capture_failure) return err(*capture_failure);
    // The index is the display's position in the list, found by equality, so two equal displays
    // would both get the first one's index.
    const auto index = static_cast<std::uint8_t>(std::find(list.begin(), list.end(), display) - list.begin());
    Image image{display.width, display.height, ColorLayout::Rgba, {}};
    for (std::uint32_t y = 0; y < display.height; ++y)
      for (std::uint32_t x = 0; x < display.width; ++x)
        image.pixels.insert(image.pixels.end(),
                            {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), index, 255});
    return image;
  }
};

class ScreenGrab : public CommandTest {
 protected:
  ScreenGrab() {
    // The second display starts 100 rows above the first and covers y from -100 to 499, which
    // makes an offset from its origin differ from the screen coordinate.
    screen_.list = {{0, 0, 1600, 900}, {1600, -100, 800, 600}};
    register_screenshot_commands(registry_, screen_);
  }
  FakeScreen screen_;
};

TEST_F(ScreenGrab, CaptureScreenTakesTheFirstDisplayWhole) {
  json reply = value("capture_screen", json::object());
  Image image = reply_image(reply);
  EXPECT_EQ(reply["width"], 1600);
  EXPECT_EQ(reply["height"], 900);
  // The last pixel shows that no row or column is lost: 1599 % 256 is 63 and 899 % 256 is 131.
  EXPECT_EQ(pixel(image, 1599, 899), (std::array<std::uint8_t, 4>{1599 % 256, 899 % 256, 0, 255}));
}

TEST_F(ScreenGrab, RegionsAreCutFromTheDisplayUnderThePoint) {
  struct Case {
    std::int32_t x, y;
    std::uint32_t w, h;
    std::uint32_t cw, ch;
    std::array<std::uint8_t, 4> first;  // the crop's top-left pixel
  };
  // A region past the right or bottom edge shrinks (1600 - 1500 = 100), but one that starts left
  // of or above the display moves to the edge and keeps its size: x = -50 with width 100 still
  // gives 100 columns.
  const std::vector<Case> cases = {
      {10, 20, 30, 40, 30, 40, {10, 20, 0, 255}},
      {1500, 800, 300, 300, 100, 100, {1500 % 256, 800 % 256, 0, 255}},  // cut at the right and bottom edges
      {1700, 0, 50, 40, 50, 40, {100, 100, 1, 255}},                     // the second display, from its origin
      {-50, 10, 100, 20, 100, 20, {0, 10, 0, 255}},  // left of every display: the first, from its left edge
      {100, -30, 5, 5, 5, 5, {100, 0, 0, 255}},      // above the first display: from its top edge
  };
  for (const Case& c : cases) {
    json reply = value("capture_region", {{"x", c.x}, {"y", c.y}, {"width", c.w}, {"height", c.h}});
    Image image = reply_image(reply);
    EXPECT_EQ(reply["width"], c.cw) << c.x << "," << c.y;
    EXPECT_EQ(reply["height"], c.ch) << c.x << "," << c.y;
    EXPECT_EQ(pixel(image, 0, 0), c.first) << c.x << "," << c.y;
  }
}

TEST_F(ScreenGrab, OffsetsAreComputedWithoutOverflow) {
  // x - ox in 32 bits would wrap to a positive offset past the image.
  screen_.list = {{INT_MAX - 99, 0, 100, 100}};
  json reply = value("capture_region", {{"x", INT_MIN}, {"y", 0}, {"width", 10}, {"height", 10}});
  EXPECT_EQ(reply["width"], 10);
  EXPECT_EQ(pixel(reply_image(reply), 0, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

TEST_F(ScreenGrab, Failures) {
  // No display holds the point, yet the error is that of an empty image and not of a missing
  // monitor.
  EXPECT_EQ(call("capture_region", {{"x", 5000}, {"y", 5000}, {"width", 10}, {"height", 10}})["error"]["code"],
            "SCREENSHOT.ENCODE_FAILED")
      << "a region wholly outside the image is empty";
  EXPECT_EQ(call("capture_region", {{"x", 0}, {"y", 0}, {"width", 0}, {"height", 10}})["error"]["code"],
            "SCREENSHOT.ENCODE_FAILED");

  screen_.capture_failure = "no pixels";
  EXPECT_EQ(call("capture_screen", json::object()), error("SCREENSHOT.CAPTURE_FAILED", "截屏失败: no pixels"));
  EXPECT_EQ(call("capture_region", {{"x", 1}, {"y", 1}, {"width", 1}, {"height", 1}}),
            error("SCREENSHOT.CAPTURE_FAILED", "截屏失败: no pixels"));

  screen_.list_failure = "cannot open X display \":99\"";
  EXPECT_EQ(call("capture_screen", json::object()),
            error("SCREENSHOT.CAPTURE_FAILED", "枚举显示器失败: cannot open X display \":99\""));
  // display_at ignores list_failure and would still find (1, 1), so the list is emptied to make
  // the lookup miss and the listing failure show.
  screen_.list.clear();
  EXPECT_EQ(call("capture_region", {{"x", 1}, {"y", 1}, {"width", 1}, {"height", 1}}),
            error("SCREENSHOT.CAPTURE_FAILED", "定位显示器失败: cannot open X display \":99\""));

  // An empty list without a failure has its own code. capture_failure is still set here, so the
  // answer is given before a capture is tried.
  screen_.list_failure.reset();
  EXPECT_EQ(call("capture_screen", json::object()), error("SCREENSHOT.NO_MONITOR", "没有检测到显示器"));
  EXPECT_EQ(call("capture_region", {{"x", 1}, {"y", 1}, {"width", 1}, {"height", 1}}),
            error("SCREENSHOT.NO_MONITOR", "没有检测到显示器"));
}

}  // namespace
}  // namespace vellicor::testing
