/*
 * Finds a content type by taking the text after the last dot of a path's last component, lowering
 * its case and searching a sorted constant table for it. The returned views point at string
 * literals, so they stay valid for the life of the program.
 */
#include "shell/mime_types.h"

#include <algorithm>
#include <array>
#include <string>

namespace vellicor {

namespace {

// The rows must stay in ascending byte order for the binary search, and the array's size must
// equal their number: a missing row would become an empty extension at the end and break the
// order.
struct MimeEntry {
  std::string_view extension;
  std::string_view type;
};

// Sorted by extension.
constexpr std::array<MimeEntry, 34> kMimeTable{{
    {"avif", "image/avif"},     {"bmp", "image/bmp"},
    {"css", "text/css"},        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"gif", "image/gif"},       {"htm", "text/html"},
    {"html", "text/html"},      {"ico", "image/x-icon"},
    {"jpeg", "image/jpeg"},     {"jpg", "image/jpeg"},
    {"js", "text/javascript"},  {"json", "application/json"},
    {"m4a", "audio/mp4"},       {"map", "application/json"},
    {"mjs", "text/javascript"}, {"mov", "video/quicktime"},
    {"mp3", "audio/mpeg"},      {"mp4", "video/mp4"},
    {"ogg", "audio/ogg"},       {"otf", "font/otf"},
    {"pdf", "application/pdf"}, {"png", "image/png"},
    {"svg", "image/svg+xml"},   {"tif", "image/tiff"},
    {"tiff", "image/tiff"},     {"ttf", "font/ttf"},
    {"txt", "text/plain"},      {"wasm", "application/wasm"},
    {"wav", "audio/wav"},       {"webm", "video/webm"},
    {"webp", "image/webp"},     {"woff", "font/woff"},
    {"woff2", "font/woff2"},    {"xml", "application/xml"},
}};

}  // namespace

std::string_view mime_type_for_path(std::string_view path) {
  constexpr std::string_view kDefault = "application/octet-stream";
  auto slash = path.find_last_of('/');
  // Cutting at the last slash first keeps a dot in a folder's name from counting: "a.b/README" has
  // no extension.
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = name.find_last_of('.');
  // A name ending in a dot has an empty extension and gets the default too.
  if (dot == std::string_view::npos || dot + 1 == name.size()) return kDefault;
  std::string ext(name.substr(dot + 1));
  // "Cover.JPG" becomes "jpg" here and yields image/jpeg. The unsigned char parameter matters,
  // since std::tolower is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = std::lower_bound(kMimeTable.begin(), kMimeTable.end(), ext,
                             [](const MimeEntry& e, const std::string& key) { return e.extension < key; });
  // lower_bound gives the first extension not less than the key, which may be another one: "gz"
  // lands on "htm", so equality must be checked.
  if (it == kMimeTable.end() || it->extension != ext) return kDefault;
  return it->type;
}

}  // namespace vellicor
