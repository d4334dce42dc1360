// Image files read and decoded as the format their file name's extension
// names; the content never chooses the format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/result.h"
#include "image/image.h"
#include "image/image_format.h"

namespace vellicor {

// The largest image file read whole: far above what an image within the
// decoder's pixel limit takes, even uncompressed.
inline constexpr std::uint64_t kMaxImageFileBytes = 1ull << 30;

struct ImageFile {
  std::string bytes;   // the whole file
  ImageFormat format;  // from the extension (format_from_extension)
};

// The file's bytes and the format its extension names. Fails with a short
// English text: "The image format could not be determined" for a name
// without an extension, "The file extension `.x` was not recognized as an
// image format" for an unknown one (both before the file is opened), or the
// system error text (os_error_text) when the file cannot be read: it must be
// a regular file (a fifo, a device or a terminal gives EINVAL's text, a
// folder EISDIR's) of at most kMaxImageFileBytes (else EFBIG's text).
Result<ImageFile, std::string> read_image_file(const std::filesystem::path& path);

// read_image_file, then decode_image (the pixel count is checked from the
// header first); fails with either's text.
Result<Image, std::string> decode_image_file(const std::filesystem::path& path);

// The memory reading and decoding the file as decode_image_file does is
// expected to take, from its header alone (image_size_by_extension): the
// file's size plus four bytes for each pixel the header declares (no layout
// takes more); the file's size alone when the header does not read, 0 when
// the file cannot be found.
std::uint64_t decode_memory_estimate(const std::filesystem::path& path);

}  // namespace vellicor
