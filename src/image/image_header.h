// Image dimensions from the header alone: no pixel is decoded and only the
// bytes the header needs are read.
//
// Which size counts: PNG the IHDR chunk; JPEG the first start-of-frame
// segment; GIF the logical screen; WebP the VP8X canvas, else the VP8 or
// VP8L frame; BMP the info header (a negative height, a top-down image,
// counts by its absolute value; a negative width is damage); TIFF the
// ImageWidth and ImageLength tags of the first directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include <string>
#include <string_view>

#include "app/result.h"
#include "image/byte_source.h"
#include "image/image_format.h"

namespace vellicor {

struct ImageSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const ImageSize&) const = default;
};

// The size the header of an image of `format` declares; nothing when the
// data is not such an image, is truncated before the size or is damaged.
// A declared width or height of 0 is answered as it is.
std::optional<ImageSize> read_image_size(ByteSource& source, ImageFormat format);

// The format from the leading bytes, else from the extension of path.
std::optional<ImageFormat> sniff_image_format(ByteSource& source, const std::filesystem::path& path);

// The size of the image file at path, its format recognised by
// sniff_image_format; nothing when the file cannot be opened, no format is
// recognised or the header cannot be read.
std::optional<ImageSize> image_size_by_content(const std::filesystem::path& path);

// The size of the image file at path read by the reader of the format its
// extension names (format_from_extension); the content never chooses the
// format. Nothing when there is no such format, the file cannot be opened
// or the header cannot be read.
std::optional<ImageSize> image_size_by_extension(const std::filesystem::path& path);

// The format an image's leading bytes name and the size its header
// declares.
struct ImageHeader {
  ImageFormat format;
  ImageSize size;
};

// The header of the image in source, its format recognised from the leading
// bytes alone, or the reader's message: "The image format could not be
// determined" for content of no known format, "Format error decoding
// FORMAT: the header cannot be read" (FORMAT one of Png, Jpeg, Gif, WebP,
// Bmp, Tiff) for a recognised format whose size does not read.
Result<ImageHeader, std::string> read_image_header(ByteSource& source);

// read_image_header of the image held in bytes, its size alone.
Result<ImageSize, std::string> image_size_of_bytes(std::string_view bytes);

}  // namespace vellicor
