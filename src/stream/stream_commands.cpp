/*
 * Connects the media server to the command registry; registering starts nothing, the server starts
 * when the command is called.
 */
#include "stream/stream_commands.h"

#include "stream/media_server.h"

namespace vellicor {

void register_stream_commands(CommandRegistry& registry) {
  registry.add("media_server_base", [](CommandCall& call) {
    const MediaServerInfo& info = start_media_server(call.ctx());
    return Reply::ok(json(info.base + "/" + info.token));
  });
}

}  // namespace vellicor
