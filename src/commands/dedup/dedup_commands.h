// The duplicate-image commands:
//   analyze_dir      task: the hashes of a folder's images, with
//                    "dedup-analyze-progress" events (folder_analysis.h)
//   cancel_analyze   cancels every running analyze_dir; null
//   compare_images   task: two files compared (image_comparison.h)
//   dedup_check_new  task: a new image against the latest other image of its
//                    folder, or null (image_comparison.h)
// They read files only; nothing is written or cached.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_dedup_commands(CommandRegistry& registry);

}  // namespace vellicor
