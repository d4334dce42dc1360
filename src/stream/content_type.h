// The Content-Type of a served file, from the extension of its final
// component (text after the last dot; a leading dot alone makes no
// extension), compared after ASCII lower-casing:
//   mp4 m4v m4a -> video/mp4, mov -> video/quicktime, mkv -> video/x-matroska,
//   webm -> video/webm, ts mts m2ts -> video/mp2t, png -> image/png,
//   jpg jpeg -> image/jpeg, gif -> image/gif, bmp -> image/bmp,
//   webp -> image/webp, tif tiff -> image/tiff;
// anything else, or no extension: application/octet-stream.
#pragma once

#include <string_view>

namespace vellicor {

std::string_view media_content_type(std::string_view path);

}  // namespace vellicor
