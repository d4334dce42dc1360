// Routing of a media-server request target: "/<token>/<name>?<query>".
//
// route_media_target answers, in this order of checks:
// - 404 "not found" when the target lacks a first or a second slash;
// - 403 "forbidden" when the text between them is not the token (byte for
//   byte);
// - 400 "bad request" when no "?" follows the second slash;
// - 400 "missing path" when the query has no `path` parameter;
// - 400 "bad path" when the decoded path contains a NUL byte (the operating
//   system would silently cut the path there);
// - 400 "bad size" when an "rgba=" piece is not two decimal numbers from 1
//   to kMaxFrameSide joined by "x" (as in "rgba=1920x1080");
// - 400 "bad quality" when a "jpeg=" piece is not a decimal number from 0
//   to 100;
// - 400 "bad size" when a "size=" piece is not a size as for "rgba=";
// - otherwise the decoded `path`, the `append` flag, the frame size, the
//   JPEG quality and the JPEG's size.
// The name between the second slash and the "?" is not examined. The query
// is split at "&"; pieces shorter than 5 bytes are skipped; "path=" gives the
// path, percent-decoded; "append=" gives true only when exactly "1" follows;
// "rgba=WxH" says an upload's body is a frame's raw RGBA pixels of that size,
// to be stored as PNG; "jpeg=Q" asks for the file re-encoded as the page's
// canvas would at quality Q, and "size=WxH" asks for that JPEG reduced to
// W x H pixels. Later pieces override earlier ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/result.h"

namespace vellicor {

// The longest side of a frame uploaded as raw pixels.
inline constexpr std::uint32_t kMaxFrameSide = 16384;

struct FrameSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  bool operator==(const FrameSize&) const = default;
};

struct MediaRoute {
  std::string path;
  bool append = false;
  std::optional<FrameSize> rgba;
  std::optional<int> jpeg;
  std::optional<FrameSize> size;
};

// A request answered with a plain-text response before any file work.
struct MediaRefusal {
  std::uint16_t status;
  std::string_view message;

  bool operator==(const MediaRefusal&) const = default;
};

// Percent-decoding of bytes: "%" and two hexadecimal digits (either case)
// become that byte; any other "%" stays as written; "+" stays "+". The result
// is read as UTF-8 with ill-formed sequences replaced by U+FFFD.
std::string percent_decode(std::string_view text);

Result<MediaRoute, MediaRefusal> route_media_target(std::string_view target, std::string_view token);

}  // namespace vellicor
