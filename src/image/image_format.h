// The image formats the program reads, and how a file's format is told: from
// its leading bytes (signature) or from its file name's extension.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vellicor {

enum class ImageFormat { Png, Jpeg, Gif, WebP, Bmp, Tiff };

// The number of leading bytes format_from_signature looks at.
inline constexpr std::size_t kSignatureBytes = 16;

// The format whose signature the bytes begin with (PNG "\x89PNG\r\n\x1a\n",
// JPEG FF D8 FF, GIF "GIF87a"/"GIF89a", WebP "RIFF"...."WEBP", BMP "BM",
// TIFF "II*\0"/"MM\0*"); nothing when none matches or the bytes are too few.
std::optional<ImageFormat> format_from_signature(std::span<const std::uint8_t> head);

// The format named by the extension of the path's last component, compared
// without regard to ASCII case: png/apng, jpg/jpeg/jfif, gif, webp, tif/tiff,
// bmp. Nothing for any other extension or none.
std::optional<ImageFormat> format_from_extension(std::string_view path);

}  // namespace vellicor
