// The stored (case-relative) form of a project folder the page sends. Paths
// are compared component by component (fs/path_safety.h): repeated
// separators and "." components are passed over, ".." is an ordinary
// component, and nothing is resolved on disk.
#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// The stored form of a folder the page sent: empty stays empty; a path below
// case_dir (with at least one component more) becomes the remaining
// components joined by "/", every backslash turned into "/"; anything else
// (a relative path, a path outside the case, the case directory itself) is
// answered unchanged.
std::string relativize_case_path(std::string_view case_dir, std::string_view path);

}  // namespace vellicor
