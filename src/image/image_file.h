// Image files read and decoded as the format their file name's extension
// names; the content never chooses the format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/result.h"
#include "image/image.h"
#include "image/image_format.h"
#include "image/image_header.h"

namespace vellicor {

// The largest image file read whole: far above what an image within the
// decoder's pixel limit takes, even uncompressed.
inline constexpr std::uint64_t kMaxImageFileBytes = 1ull << 30;

// Where the format of a picture file is taken from.
enum class FormatFrom {
  Extension,  // the file name's extension (format_from_extension)
  Content,    // the leading bytes (format_from_signature)
};

struct ImageFile {
  std::string bytes;   // the whole file
  ImageFormat format;  // by the FormatFrom asked for
  ImageSize size;      // as the header declares it
};

// Why a picture file was not read: the errno of a failed open or read, or 0
// and the text of a refused name or header.
struct PictureRefusal {
  int os_error = 0;
  std::string text;
};

// A picture file read whole only after its header passed, so that a file
// whose header is bad (or declares more pixels than the decoder takes)
// costs no more than that header, however large the file. Steps: the format
// by `from` (Extension: "The image format could not be determined" for a
// name without an extension, "The file extension `.x` was not recognized as
// an image format" for an unknown one, both before the file is opened); the
// file opened as a regular file (RegularFile: a fifo, a device or a terminal
// gives EINVAL, a folder EISDIR); the header read through positioned reads of
// the bytes it takes and checked (Extension: decodable_size with the
// default DecodeLimit; Content: read_image_header's texts, then
// "image too large: WxH" past kMaxDecodePixels); then the whole file, at
// most kMaxImageFileBytes (else EFBIG).
Result<ImageFile, PictureRefusal> read_picture_file(const std::filesystem::path& path, FormatFrom from);

// read_picture_file by extension, its refusal as one text (the system error
// text, os_error_text, for a failed open or read).
Result<ImageFile, std::string> read_image_file(const std::filesystem::path& path);

// read_image_file, then decode_image (the pixel count is checked from the
// header first); fails with either's text.
Result<Image, std::string> decode_image_file(const std::filesystem::path& path);

// The memory reading and decoding the file as decode_image_file does is
// expected to take, from its header alone (image_size_by_extension): the
// file's size plus four bytes for each pixel the header declares (no layout
// takes more); 0 when the header does not read (such a file is refused after
// its header) or the file cannot be found.
std::uint64_t decode_memory_estimate(const std::filesystem::path& path);

}  // namespace vellicor
