// Textual path comparison: nothing is looked up on disk and no link is
// resolved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// The components of a "/"-separated path: "/" first for an absolute path,
// then every piece that is neither empty nor "." (so "a//b/./c/" gives a, b,
// c). ".." is kept as a component.
std::vector<std::string> path_components(std::string_view path);

// True when the leading components of path are all the components of base
// (the base itself qualifies).
bool path_starts_with(std::string_view path, std::string_view base);

}  // namespace vellicor
