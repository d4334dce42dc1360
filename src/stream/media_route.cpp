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

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return utf8_lossy(bytes);
}

Result<MediaRoute, MediaRefusal> route_media_target(std::string_view target, std::string_view token) {
  std::size_t first = target.find('/');
  std::size_t second = first == std::string_view::npos ? first : target.find('/', first + 1);
  if (second == std::string_view::npos) return err(MediaRefusal{404, "not found"});
  if (target.substr(first + 1, second - first - 1) != token) return err(MediaRefusal{403, "forbidden"});

  std::string_view rest = target.substr(second + 1);
  std::size_t question = rest.find('?');
  if (question == std::string_view::npos) return err(MediaRefusal{400, "bad request"});

  std::optional<std::string> path;
  MediaRoute route;
  std::string_view query = rest.substr(question + 1);
  for (;;) {
    std::size_t amp = query.find('&');
    std::string_view piece = query.substr(0, amp);
    if (piece.size() >= 5) {
      if (piece.starts_with("path=")) path = percent_decode(piece.substr(5));
      else if (piece.starts_with("append=")) route.append = piece.substr(7) == "1";
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  if (!path) return err(MediaRefusal{400, "missing path"});
  if (path->find('\0') != std::string::npos) return err(MediaRefusal{400, "bad path"});
  route.path = std::move(*path);
  return route;
}

}  // namespace vellicor
