// Percent-decoding and the local-file addresses of the asset:// scheme.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// Decodes %XX escapes ("+" stays "+"); nullopt for a malformed escape.
std::optional<std::string> percent_decode(std::string_view text);

// The local file that "asset://localhost/" + encodeURIComponent(path) names:
// the decoded remainder (query and fragment dropped) when it is an absolute
// path; nullopt for another scheme or host, a relative path, an embedded NUL
// or a malformed escape. Every absolute path is accepted, dot-files included.
std::optional<std::filesystem::path> asset_file_path(std::string_view uri);

}  // namespace vellicor
