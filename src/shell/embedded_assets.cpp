#include "shell/embedded_assets.h"

#include <algorithm>

#include "shell/mime_types.h"
#include "stream/media_route.h"

namespace vellicor {

const EmbeddedAsset* find_embedded_asset(std::span<const EmbeddedAsset> table, std::string_view path) {
  auto it = std::lower_bound(table.begin(), table.end(), path,
                             [](const EmbeddedAsset& a, std::string_view key) { return a.path < key; });
  if (it == table.end() || it->path != path) return nullptr;
  return &*it;
}

std::optional<std::string> app_asset_path(std::string_view uri) {
  constexpr std::string_view kPrefix = "app://localhost";
  if (!uri.starts_with(kPrefix)) return std::nullopt;
  std::string_view rest = uri.substr(kPrefix.size());
  rest = rest.substr(0, rest.find_first_of("?#"));
  // Refuses a port or a host that merely starts the same way: localhostile would leave "ile" here.
  if (!rest.empty() && rest[0] != '/') return std::nullopt;
  // Decoding after the cut keeps an escaped question mark (%3F) as part of the path.
  std::string decoded = percent_decode(rest);
  if (decoded.empty() || decoded == "/") return std::string("/index.html");
  return decoded;
}

std::optional<std::string_view> bridge_channel(std::string_view uri) {
  for (std::string_view channel : {std::string_view("invoke"), std::string_view("shell")})
    if (uri == std::string("app://localhost/__bridge/").append(channel)) return channel;
  return std::nullopt;
}

AssetResponse resolve_app_request(std::span<const EmbeddedAsset> table, std::string_view uri) {
  auto path = app_asset_path(uri);
  if (!path) return {};
  const EmbeddedAsset* asset = find_embedded_asset(table, *path);
  if (!asset) return {};
  return {200, asset->path, mime_type_for_path(asset->path), asset->bytes};
}

}  // namespace vellicor
