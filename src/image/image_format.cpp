/*
 * Tells an image format either from leading bytes or from a path's extension. The two functions
 * are independent and neither opens a file; a caller that wants one as a fallback for the other
 * combines them itself.
 */
#include "image/image_format.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vellicor {

std::optional<ImageFormat> format_from_signature(std::span<const std::uint8_t> head) {
  // The length is tested before the compare, so short input matches nothing. n is passed
  // explicitly because the TIFF signatures contain a zero byte.
  auto starts = [&](const char* sig, std::size_t n, std::size_t at = 0) {
    return head.size() >= at + n && std::memcmp(head.data() + at, sig, n) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return ImageFormat::Png;
  if (starts("\xff\xd8\xff", 3)) return ImageFormat::Jpeg;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return ImageFormat::Gif;
  if (starts("RIFF", 4) && starts("WEBP", 4, 8)) return ImageFormat::WebP;
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return ImageFormat::Tiff;
  if (starts("BM", 2)) return ImageFormat::Bmp;
  return std::nullopt;
}

std::optional<ImageFormat> format_from_extension(std::string_view path) {
  // Cutting at the last slash keeps a dot in a folder name from counting: "a.png/file" has no
  // extension.
  std::size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(name.substr(dot + 1));
  // Only A to Z are changed, whatever the locale.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  if (ext == "png" || ext == "apng") return ImageFormat::Png;
  if (ext == "jpg" || ext == "jpeg" || ext == "jfif") return ImageFormat::Jpeg;
  if (ext == "gif") return ImageFormat::Gif;
  if (ext == "webp") return ImageFormat::WebP;
  if (ext == "tif" || ext == "tiff") return ImageFormat::Tiff;
  if (ext == "bmp") return ImageFormat::Bmp;
  return std::nullopt;
}

}  // namespace vellicor
