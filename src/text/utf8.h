// UTF-8 text helpers.
//
// utf8_lossy turns bytes (a file name, a child's output) into valid UTF-8:
// every ill-formed sequence is replaced by U+FFFD, one replacement for each
// maximal subpart of an ill-formed sequence (the Unicode recommended
// practice), so "\xE2\x82" followed by "A" gives one U+FFFD and "A".
// is_valid_utf8 answers whether bytes need no replacement at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vellicor {

bool is_valid_utf8(std::string_view bytes);
std::string utf8_lossy(std::string_view bytes);
// The path's bytes as UTF-8 text, ill-formed sequences replaced.
std::string path_text(const std::filesystem::path& path);

}  // namespace vellicor
