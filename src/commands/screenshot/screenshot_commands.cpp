/*
 * Binds two command names to the capture functions; each handler runs its function and turns the
 * result, good or bad, into a Reply.
 */
#include "commands/screenshot/screenshot_commands.h"

#include "commands/screenshot/screen_grab.h"

namespace vellicor {

void register_screenshot_commands(CommandRegistry& registry, ScreenCapture& screen) {
  // The handler holds a reference, so each call uses the caller's own object.
  registry.add("capture_screen", [&screen](CommandCall&) { return Reply::from(capture_screen(screen)); });

  registry.add("capture_region", [&screen](CommandCall& call) {
    return Reply::from(
        capture_region(screen, static_cast<std::int32_t>(call.i64("x")), static_cast<std::int32_t>(call.i64("y")),
                       static_cast<std::uint32_t>(call.u64("width")), static_cast<std::uint32_t>(call.u64("height"))));
  });
}

}  // namespace vellicor
