// The X11 capture against a virtual X server of its own: Xvfb at 1600 x 900
// on a display number it picks itself (-displayfd), kept as it is when its
// clients leave (-noreset), with a second monitor defined through xrandr
// --setmonitor.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "commands/screenshot/screenshot_commands.h"
#include "commands/screenshot/screenshot_support.h"
#include "platform/process/process.h"
#include "support/command_harness.h"

#include <X11/Xlib.h>

namespace vellicor::testing {
namespace {

// A running Xvfb; "" when it did not come up within the deadline.
class VirtualServer {
 public:
  VirtualServer() {
    auto child = system_processes().spawn_piped(ProcessCommand{
        "/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", "1600x900x24", "-nolisten", "tcp", "-noreset"}});
    if (!child.ok()) return;
    child_ = std::move(child).value();
    const int fd = child_->release_stdout();
    // Xvfb writes its display number once it accepts connections.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string number;
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) continue;
      char buf[16];
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (number.find('\n') != std::string::npos) name_ = ":" + number.substr(0, number.find('\n'));
  }

  const std::string& name() const { return name_; }

  // xrandr against this server; its output and errors.
  std::string xrandr(std::vector<std::string> args) {
    args.insert(args.begin(), {"-display", name_});
    auto ran = system_processes().run_captured(ProcessCommand{"/usr/bin/xrandr", args});
    EXPECT_TRUE(ran.ok() && ran->status.success()) << (ran.ok() ? ran->err : "xrandr did not start");
    return ran.ok() ? ran->out : "";
  }

  // Fills a rectangle of the root window with an RGB colour.
  void fill(int x, int y, unsigned w, unsigned h, unsigned long rgb) {
    Display* display = XOpenDisplay(name_.c_str());
    ASSERT_NE(display, nullptr);
    GC gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
    XSetForeground(display, gc, rgb);
    XFillRectangle(display, DefaultRootWindow(display), gc, x, y, w, h);
    XFreeGC(display, gc);
    XSync(display, False);
    XCloseDisplay(display);
  }

 private:
  std::unique_ptr<ChildProcess> child_;
  std::string name_;
};

class X11Capture : public CommandTest {
 protected:
  X11Capture() {
    const char* old = getenv("DISPLAY");
    if (old) old_display_ = old;
    register_screenshot_commands(registry_);
  }
  ~X11Capture() override {
    if (old_display_) setenv("DISPLAY", old_display_->c_str(), 1);
    else unsetenv("DISPLAY");
  }
  void SetUp() override {
    ASSERT_FALSE(server_.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server_.name().c_str(), 1);
    // Four quadrants of distinct colours, and a marker at (1000, 100).
    server_.fill(0, 0, 800, 450, 0xff0000);
    server_.fill(800, 0, 800, 450, 0x00ff00);
    server_.fill(0, 450, 800, 450, 0x0000ff);
    server_.fill(800, 450, 800, 450, 0xffffff);
    server_.fill(1000, 100, 10, 10, 0x123456);
  }

  VirtualServer server_;
  std::optional<std::string> old_display_;
};

using Rgba = std::array<std::uint8_t, 4>;

TEST_F(X11Capture, ScreenAndRegionsOfOneMonitor) {
  json screen = value("capture_screen", json::object());
  Image whole = reply_image(screen);
  EXPECT_EQ(screen["width"], 1600);
  EXPECT_EQ(screen["height"], 900);
  EXPECT_EQ(pixel(whole, 10, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(whole, 1599, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pixel(whole, 0, 899), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(whole, 1005, 105), (Rgba{0x12, 0x34, 0x56, 255}));

  json region = value("capture_region", {{"x", 1500}, {"y", 800}, {"width", 300}, {"height", 300}});
  EXPECT_EQ(region["width"], 100);
  EXPECT_EQ(region["height"], 100);
  EXPECT_EQ(pixel(reply_image(region), 0, 0), (Rgba{255, 255, 255, 255}));

  json outside = call("capture_region", {{"x", 3000}, {"y", 3000}, {"width", 10}, {"height", 10}});
  EXPECT_EQ(outside["error"]["code"], "SCREENSHOT.ENCODE_FAILED");
}

TEST_F(X11Capture, ASecondMonitorCropsFromItsOwnOrigin) {
  server_.xrandr({"--setmonitor", "left", "800/211x900/238+0+0", "screen"});
  server_.xrandr({"--setmonitor", "right", "800/211x900/238+800+0", "none"});
  ASSERT_NE(server_.xrandr({"--listmonitors"}).find("Monitors: 2"), std::string::npos);

  json region = value("capture_region", {{"x", 1000}, {"y", 100}, {"width", 700}, {"height", 20}});
  // From the right monitor at (200, 100): the marker, cut at that monitor's
  // right edge (800 - 200 = 600 pixels wide).
  EXPECT_EQ(region["width"], 600);
  EXPECT_EQ(region["height"], 20);
  Image image = reply_image(region);
  EXPECT_EQ(pixel(image, 0, 0), (Rgba{0x12, 0x34, 0x56, 255}));
  EXPECT_EQ(pixel(image, 599, 19), (Rgba{0, 255, 0, 255}));

  json left = value("capture_region", {{"x", 790}, {"y", 0}, {"width", 50}, {"height", 5}});
  EXPECT_EQ(left["width"], 10) << "the left monitor ends at 800";
}

TEST(X11CaptureWithoutServer, FailsWithItsOwnError) {
  const char* old = getenv("DISPLAY");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("DISPLAY", ":65000", 1);
  auto listed = system_screen_capture().displays();
  ASSERT_FALSE(listed.ok());
  EXPECT_EQ(listed.error(), "cannot open X display \":65000\"");
  if (saved) setenv("DISPLAY", saved->c_str(), 1);
  else unsetenv("DISPLAY");
}

}  // namespace
}  // namespace vellicor::testing
