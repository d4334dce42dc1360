// The screen capture commands (screen_grab.h), both calls answered on the
// delivering thread:
//   capture_screen  the first display as a Base64 PNG
//   capture_region  a rectangle of the display under a point
// Nothing is written to disk.
#pragma once

#include "app/dispatcher.h"
#include "platform/screen/screen_capture.h"

namespace vellicor {

// Registers the commands over `screen`, which must outlive the registry.
void register_screenshot_commands(CommandRegistry& registry, ScreenCapture& screen = system_screen_capture());

}  // namespace vellicor
