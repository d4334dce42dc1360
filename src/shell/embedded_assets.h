// The page files compiled into the executable, and how app:// addresses map
// onto them.
//
// The table is generated at build time from ui/dist (or, before the page is
// built, from the placeholder page beside this file); entries are sorted by
// path and each path begins with "/".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vellicor {

struct EmbeddedAsset {
  std::string_view path;   // "/index.html", "/assets/main-1a2b3c4d.js"
  std::string_view bytes;  // the file's content
};

// The generated table of this executable.
std::span<const EmbeddedAsset> embedded_assets();

// Exact, case-sensitive lookup in a sorted table; nullptr when absent.
const EmbeddedAsset* find_embedded_asset(std::span<const EmbeddedAsset> table, std::string_view path);

// The asset path that an app://localhost/ address names: the query and the
// fragment are dropped, percent escapes decoded, and the bare root means
// "/index.html" (so "app://localhost/index.html?view=viewer" is the index).
// nullopt for another scheme or host.
std::optional<std::string> app_asset_path(std::string_view uri);

// The bridge channel ("invoke" or "shell") that an
// app://localhost/__bridge/<channel> address names; nullopt for any other
// address (a query or fragment makes it another address).
std::optional<std::string_view> bridge_channel(std::string_view uri);

struct AssetResponse {
  int status = 404;        // 200 or 404
  std::string_view path;   // the asset's path, set when 200
  std::string_view mime;   // set when 200
  std::string_view bytes;  // set when 200
};

// Resolves an app:// address against the table: 200 with the file and its
// content type, or 404 for anything not in the table.
AssetResponse resolve_app_request(std::span<const EmbeddedAsset> table, std::string_view uri);

}  // namespace vellicor
