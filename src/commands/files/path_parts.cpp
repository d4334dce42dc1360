/*
 * Splits paths into components and compares those instead of characters, so "/ab" does not start
 * with "/a".
 */
#include "commands/files/path_parts.h"

#include <algorithm>

namespace vellicor {

std::vector<std::string> path_components(std::string_view path) {
  std::vector<std::string> out;
  if (!path.empty() && path.front() == '/') out.emplace_back("/");
  std::size_t start = 0;
  // For "a/" the second round has start equal to the size and yields an empty piece, which is
  // dropped.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view piece = path.substr(start, end - start);
    if (!piece.empty() && piece != ".") out.emplace_back(piece);
    start = end + 1;
  }
  return out;
}

bool path_starts_with(std::string_view path, std::string_view base) {
  std::vector<std::string> p = path_components(path);
  std::vector<std::string> b = path_components(base);
  // The size test comes first because std::equal would otherwise read past p's end.
  return p.size() >= b.size() && std::equal(b.begin(), b.end(), p.begin());
}

}  // namespace vellicor
