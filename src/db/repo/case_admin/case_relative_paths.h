// Lexical relations between a case directory and the paths the page sends:
// the stored (case-relative) form of a project folder, and whether a path
// lies strictly below the case directory. Paths are compared component by
// component as a path library does: repeated separators and "." components
// are passed over, ".." is an ordinary component, and nothing is resolved on
// disk.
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

// True when path has every component of case_dir as its leading components
// and at least one more.
bool lies_strictly_inside(std::string_view case_dir, std::string_view path);

}  // namespace vellicor
