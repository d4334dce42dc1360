// Registers the Word-document commands: merge_docx, rebuild_docx,
// compress_docx, extract_docx_images, extract_docx_images_named,
// extract_docx_images_to and inspect_docx. The asynchronous ones run their
// work on the blocking pool without a time limit.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_docx_commands(CommandRegistry& registry);

}  // namespace vellicor
