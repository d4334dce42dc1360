// Image listings of folders, one level deep, reading metadata only.
//
//   list_screenshot_dirs {root} -> [{name, path, imageCount}]: the visible
//     sub-folders of root holding at least one image file directly, sorted by
//     name descending (bytes compared); a root that is no folder gives [];
//     a sub-folder that cannot be listed is left out; DIR.READ_FAILED
//     (detail only) when root or one of its entries cannot be read.
//   list_images {dir} -> [{name, path, createdMs, modifiedMs}] in listing
//     order; [] for no folder; DIR.READ_FAILED, FILE.READ_FAILED (detail
//     only) when an image's metadata cannot be read.
// An image file is a regular file (links followed) whose name passes
// is_image_extension.
#pragma once

#include <string>

#include "app/app_error.h"
#include "app/result.h"

namespace vellicor {

Result<json> list_screenshot_dirs(const std::string& root);
Result<json> list_images(const std::string& dir);

}  // namespace vellicor
