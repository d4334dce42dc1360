/*
 * Turns a request target into a MediaRoute or a refusal, working on the text alone.
 * route_media_target checks the slashes, the token and the question mark in turn, then walks the
 * query piece by piece, while the helpers above it turn the values into a path, a size or a
 * quality. A malformed size or quality only raises a flag during the walk; its refusal waits until
 * the whole query is read, so a later piece can still replace a bad one.
 */
#include "stream/media_route.h"

#include <optional>

#include "text/utf8.h"

namespace vellicor {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A side of "WxH": decimal digits only, from 1 to kMaxFrameSide.
std::optional<std::uint32_t> frame_side(std::string_view digits) {
  // Five digits suffice for 16384 and keep the value far below the 32-bit limit; a zero-padded
  // 016384 is refused for its length.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value == 0 || value > kMaxFrameSide) return std::nullopt;
  return value;
}

std::optional<FrameSize> frame_size(std::string_view text) {
  // Splits at the first x, so in 4x5x6 the second side is 5x6 and fails the digit test.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  std::optional<std::uint32_t> width = frame_side(text.substr(0, x));
  std::optional<std::uint32_t> height = frame_side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return FrameSize{*width, *height};
}

// A JPEG quality: decimal digits only, from 0 to 100.
std::optional<int> jpeg_quality(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 100) return std::nullopt;
  return value;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: %41 becomes 4 * 16 + 1 = 65, the letter A, while a
    // closing %4 stays as written.
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  // Converted only after the bytes are joined, since one character may span several escapes, as
  // %C3%A9 does.
  return utf8_lossy(bytes);
}

Result<MediaRoute, MediaRefusal> route_media_target(std::string_view target, std::string_view token) {
  std::size_t first = target.find('/');
  std::size_t second = first == std::string_view::npos ? first : target.find('/', first + 1);
  if (second == std::string_view::npos) return err(MediaRefusal{404, "not found"});
  // For /abc/x?path=/a the slashes are at 0 and 4, so the three characters from 1 are compared.
  if (target.substr(first + 1, second - first - 1) != token) return err(MediaRefusal{403, "forbidden"});

  std::string_view rest = target.substr(second + 1);
  std::size_t question = rest.find('?');
  if (question == std::string_view::npos) return err(MediaRefusal{400, "bad request"});

  std::optional<std::string> path;
  bool bad_size = false;
  bool bad_quality = false;
  bool bad_jpeg_size = false;
  MediaRoute route;
  std::string_view query = rest.substr(question + 1);
  for (;;) {
    std::size_t amp = query.find('&');
    std::string_view piece = query.substr(0, amp);
    if (piece.size() >= 5) {
      // An empty path= still counts as given and passes the missing-path test.
      if (piece.starts_with("path=")) path = percent_decode(piece.substr(5));
      else if (piece.starts_with("append=")) route.append = piece.substr(7) == "1";
      else if (piece.starts_with("rgba=")) {
        route.rgba = frame_size(piece.substr(5));
        // Set anew by each such piece: rgba=0x5&rgba=4x4 ends with a valid size and no refusal.
        bad_size = !route.rgba;
      } else if (piece.starts_with("jpeg=")) {
        route.jpeg = jpeg_quality(piece.substr(5));
        bad_quality = !route.jpeg;
      } else if (piece.starts_with("size=")) {
        route.size = frame_size(piece.substr(5));
        bad_jpeg_size = !route.size;
      }
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  if (!path) return err(MediaRefusal{400, "missing path"});
  if (path->find('\0') != std::string::npos) return err(MediaRefusal{400, "bad path"});
  if (bad_size) return err(MediaRefusal{400, "bad size"});
  if (bad_quality) return err(MediaRefusal{400, "bad quality"});
  if (bad_jpeg_size) return err(MediaRefusal{400, "bad size"});
  route.path = std::move(*path);
  return route;
}

}  // namespace vellicor
