#include "app/dispatcher.h"

namespace vellicor {

// Each module that owns commands exposes one register function; they are
// called here, once, at start-up.
void register_all_commands(CommandRegistry& registry) {
  (void)registry;
}

}  // namespace vellicor
