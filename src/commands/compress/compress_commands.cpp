/*
 * Connects the compress_image command to its implementation, turning the call's arguments into a
 * request and the result into the reply.
 */
#include "commands/compress/compress_commands.h"

#include "commands/compress/image_compress.h"

namespace vellicor {

void register_compress_commands(CommandRegistry& registry) {
  registry.add("compress_image", [](CommandCall& call) {
    // Braced initialisation evaluates left to right, so the arguments are read in the order
    // written here.
    ImageCompressRequest request{call.str("path"), call.str("format"), static_cast<int>(call.u64("quality")),
                                 static_cast<std::uint32_t>(call.u64("max_width")), call.str("out_dir")};
    return Reply::from(compress_image(request));
  });
}

}  // namespace vellicor
