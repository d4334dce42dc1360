// compare_images and dedup_check_new: two image files compared by their
// difference hashes (dhash.h), and the time a screenshot's name carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/result.h"

namespace vellicor {

// ImageComparison {similarity, sizeRatio, aSize, bSize} of the files a and
// b: both hashed (a first; the first DEDUP.DECODE_FAILED ends it), then
// their sizes read (a failure: DEDUP.READ_FAILED with the system error text
// and {"path": that path}); sizeRatio = aSize / bSize, 0 when bSize is 0.
Result<json> compare_images(const std::string& a, const std::string& b);

// NewImageCheck {prevName, prevPath, similarity, sizeRatio, timeSame} of
// new_path against the most recently modified other image of dir, or null
// when dir holds no other image.
//
// The candidates are the images of list_folder_images(dir) (whose failures
// end the command) whose path text differs from new_path; the latest
// modification time (seconds, then nanoseconds, links followed) wins, the
// first listed on a tie. Reading a candidate's metadata fails with
// DEDUP.READ_FAILED "读取文件信息失败: {e}". Then new_path and the kept
// image are hashed (in that order), their sizes read as compare_images does,
// sizeRatio = newSize / prevSize (0 when prevSize is 0), and timeSame is
// true when both names carry a time (time_from_file_name) less than 0.005
// apart.
Result<json> dedup_check_new(const std::string& dir, const std::string& new_path);

// The number after the last "@" of the path's last component, with the text
// from its last "." on removed, read as a decimal floating-point number
// ("shot@12.50.png" gives 12.5). Nothing when the component is not valid
// UTF-8, has no "@", or the rest does not read as a number.
std::optional<double> time_from_file_name(std::string_view path);

}  // namespace vellicor
