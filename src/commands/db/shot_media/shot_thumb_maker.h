// Making one shot's thumbnail for shots_backfill_thumbs: deciding whether
// the stored one is still current, and writing a new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vellicor {

// The width thumbnails are scaled down to.
inline constexpr std::uint32_t kThumbWidth = 480;

// Whether the shot needs a new thumbnail. The stored thumbnail counts only
// when it is non-empty, holds no ':' and does not end in ".thumb" (any
// case); then it is current when it exists and its modification time is
// not earlier than the image's. Answers true when there is no such
// thumbnail or it does not exist, or the image is newer; false when it is
// current or a modification time cannot be read.
bool thumbnail_outdated(const std::string& case_dir, const std::string& image_rel_path,
                        const std::string& stored_thumb);

// The PNG bytes of the thumbnail of the image at image_path: the image is
// decoded in the format its extension names and scaled to kThumbWidth wide
// (triangle filter) when wider, its colour layout kept. Nothing when the
// image cannot be read or decoded or has a zero width or height. Pure
// computation on the file's bytes: safe to run for several images at once.
std::optional<std::string> make_thumbnail_png(const std::filesystem::path& image_path);

// Writes png to thumb_path under a temporary name renamed into place, so a
// failure never leaves a partial thumbnail, and only when thumb_path lies
// inside the case directory (symbolic links resolved). Answers whether the
// file was written.
bool store_thumbnail(const std::filesystem::path& case_dir, const std::filesystem::path& thumb_path,
                     const std::string& png);

// A stored path with "\" turned into "/", joined to the case directory (an
// absolute path stands for itself).
std::string case_file_path(const std::string& case_dir, std::string stored);

}  // namespace vellicor
