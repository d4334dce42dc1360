// The command of the media server:
// - media_server_base (call, no arguments): starts the program's media
//   server if it is not running yet and answers "<base>/<token>", e.g.
//   "http://127.0.0.1:41234/0123456789abcdef0123456789abcdef"; the same text
//   on every call of a run. Never fails.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_stream_commands(CommandRegistry& registry);

}  // namespace vellicor
