// A picture re-encoded for the page (GET with "jpeg=Q", and "size=WxH" for a
// reduced picture): the answer's body is the JPEG that the page's canvas
// would make of the file at the request's path at quality Q, reduced to the
// size when one is given (canvas_jpeg_of_png). The page then neither reads the
// file nor decodes and encodes it in its image workers: the work runs on the
// core's threads and only the JPEG crosses to the page.
//
// Answers, each refusal as a plain-text response:
// - the path not an existing, readable regular file (symbolic links
//   followed): 404 "file not found"; a file above `max_bytes`: 413 "payload
//   too large";
// - a picture whose canvas result the core cannot promise (not a plain,
//   opaque PNG; damaged; more than kMaxDecodePixels pixels; a size larger
//   than the picture's): 422
//   "unsupported image: <reason>", which tells the page to do the work
//   itself;
// - otherwise 200 with Content-Type "image/jpeg" and the JPEG as the body.
// A failure to send answers its error text (the caller closes the
// connection and logs it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "stream/media_connection.h"
#include "stream/media_route.h"

namespace vellicor {

IoStatus media_jpeg_reencode(MediaConnection& connection, std::uint64_t max_bytes, const std::string& path, int quality,
                             std::optional<FrameSize> size);

}  // namespace vellicor
