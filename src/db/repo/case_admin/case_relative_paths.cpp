#include "db/repo/case_admin/case_relative_paths.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace vellicor {
namespace {

// The components of a path without the empty and "." ones.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> out;
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    const std::string text = part.string();
    if (!text.empty() && text != ".") out.push_back(text);
  }
  return out;
}

// The components of path below case_dir, or nothing when path does not lie
// strictly below it.
std::optional<std::vector<std::string>> remainder_below(std::string_view case_dir, std::string_view path) {
  const std::vector<std::string> base = components(case_dir);
  std::vector<std::string> full = components(path);
  if (full.size() <= base.size() || !std::equal(base.begin(), base.end(), full.begin())) return std::nullopt;
  return std::vector<std::string>(full.begin() + static_cast<std::ptrdiff_t>(base.size()), full.end());
}

}  // namespace

std::string relativize_case_path(std::string_view case_dir, std::string_view path) {
  if (path.empty()) return {};
  std::optional<std::vector<std::string>> rest = remainder_below(case_dir, path);
  if (!rest) return std::string(path);
  std::string out;
  for (const std::string& part : *rest) {
    if (!out.empty()) out += '/';
    out += part;
  }
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool lies_strictly_inside(std::string_view case_dir, std::string_view path) {
  return remainder_below(case_dir, path).has_value();
}

}  // namespace vellicor
