// The image compression command:
//   compress_image  call: a compressed copy of one image into a folder
//                   (image_compress.h); writes out_dir/"{stem}_c.{ext}"
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_compress_commands(CommandRegistry& registry);

}  // namespace vellicor
