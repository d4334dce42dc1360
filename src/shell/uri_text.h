// The local-file addresses of the asset:// scheme.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// The local file that "asset://localhost/" + encodeURIComponent(path) names:
// the percent-decoded remainder (query and fragment dropped) when it is an
// absolute path; nullopt for another scheme or host, a relative path or an
// embedded NUL. Every absolute path is accepted, dot-files included.
std::optional<std::filesystem::path> asset_file_path(std::string_view uri);

}  // namespace vellicor
