// The image files of a screenshot folder, for shots_reconcile.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellicor {

// Appends to out the image files under folder (extension png, jpg, jpeg,
// webp, bmp or gif in any ASCII case), sub-folders included (symbolic links
// followed), each as text relative to base ("/" separators; the whole path
// when it does not lie under base; ill-formed UTF-8 replaced). Entries come
// in listing order. Folders whose names begin with "." (the thumbnail folder
// ".thumbs" among them) are not entered, and no folder is entered twice, so
// a cycle of symbolic links ends. A folder that cannot be listed, and an
// entry that cannot be read, contribute nothing. Never fails.
void collect_image_files(const std::filesystem::path& folder, const std::filesystem::path& base,
                         std::vector<std::string>& out);

// A shot's place in a video read from an image's file name
// STEM@SECONDS.EXT: split at the first '@' and at the last '.' after it;
// the seconds parse as a decimal floating-point number (optional sign,
// fraction and exponent) and must be finite.
struct StampedName {
  std::string stem;
  double seconds = 0;
};
std::optional<StampedName> parse_stamped_name(const std::string& file_name);

// The LIKE pattern of the video files a stem names: the stem with "%" and
// "_" escaped by "\", followed by ".%".
std::string stem_file_pattern(const std::string& stem);

}  // namespace vellicor
