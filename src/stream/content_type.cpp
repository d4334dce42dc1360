/*
 * Maps a path to a content type by isolating its extension, lower-casing it and searching a
 * constant table. Only the name is looked at, not the file's contents.
 */
#include "stream/content_type.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>

namespace vellicor {

std::string_view media_content_type(std::string_view path) {
  // The views point at string literals, so the returned type stays valid after the call.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kTypes{{
      {"mp4", "video/mp4"},
      {"m4v", "video/mp4"},
      {"m4a", "video/mp4"},
      {"mov", "video/quicktime"},
      {"mkv", "video/x-matroska"},
      {"webm", "video/webm"},
      {"ts", "video/mp2t"},
      {"mts", "video/mp2t"},
      {"m2ts", "video/mp2t"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"bmp", "image/bmp"},
      {"webp", "image/webp"},
      {"tif", "image/tiff"},
      {"tiff", "image/tiff"},
  }};
  std::string ext = std::filesystem::path(path).extension().string();
  // The extension comes with its dot: "clip.MP4" gives ".MP4", then "MP4", then "mp4", which
  // matches the first row.
  if (!ext.empty()) ext.erase(0, 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const auto& [known, type] : kTypes)
    if (known == ext) return type;
  return "application/octet-stream";
}

}  // namespace vellicor
