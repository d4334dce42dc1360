/*
 * Strips the case directory from a folder path and rejoins what is left with forward slashes.
 */
#include "db/repo/case_admin/case_relative_paths.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "fs/path_safety.h"

namespace vellicor {

std::string relativize_case_path(std::string_view case_dir, std::string_view path) {
  if (path.empty()) return {};
  std::optional<std::vector<std::string>> rest = components_below(case_dir, path);
  if (!rest) return std::string(path);
  std::string out;
  // With case_dir /c/a, the path /c/a//x/y leaves x and y and becomes x/y.
  for (const std::string& part : *rest) {
    if (!out.empty()) out += '/';
    out += part;
  }
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace vellicor
