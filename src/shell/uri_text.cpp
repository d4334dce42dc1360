/*
 * Turns an asset address into a local path by stripping, cutting, decoding and then checking.
 */
#include "shell/uri_text.h"

#include "stream/media_route.h"

namespace vellicor {

std::optional<std::filesystem::path> asset_file_path(std::string_view uri) {
  constexpr std::string_view kPrefix = "asset://localhost/";
  if (!uri.starts_with(kPrefix)) return std::nullopt;
  std::string_view rest = uri.substr(kPrefix.size());
  // Cut before decoding, so an encoded "%3F" in a file name is not taken for a query.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string decoded = percent_decode(rest);
  if (decoded.empty() || decoded[0] != '/' || decoded.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(decoded);
}

}  // namespace vellicor
