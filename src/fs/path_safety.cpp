/*
 * Decides whether a path stays inside a base folder. The text functions split at "/" and compare
 * whole components without touching the disk; the folder functions resolve symbolic links with
 * fs::canonical and then compare through path_starts_with. Text comparison leaves ".." unresolved,
 * so unresolved text also needs has_parent_piece.
 */
#include "fs/path_safety.h"

#include <algorithm>

namespace vellicor {
namespace fs = std::filesystem;

bool has_nul_byte(std::string_view path) { return path.find('\0') != std::string_view::npos; }

AppError nul_path_error(std::string code, std::string_view key, std::string_view path) {
  return app_error_with_params(std::move(code), std::string(kNulPathText), json{{std::string(key), std::string(path)}});
}

namespace {

// The "/"-separated pieces of path that are neither empty nor ".".
std::vector<std::string_view> name_pieces(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view piece = path.substr(start, end - start);
    if (!piece.empty() && piece != ".") out.push_back(piece);
    start = end + 1;
  }
  return out;
}

}  // namespace

// The root counts as a component of its own, which keeps "/a" and "a" apart: "/a//b/./c" gives
// "/", "a", "b", "c". A ".." is kept as an ordinary piece.
std::vector<std::string> path_components(std::string_view path) {
  std::vector<std::string> out;
  if (path.starts_with('/')) out.emplace_back("/");
  for (std::string_view piece : name_pieces(path)) out.emplace_back(piece);
  return out;
}

bool path_starts_with(std::string_view path, std::string_view base) {
  const std::vector<std::string> p = path_components(path);
  const std::vector<std::string> b = path_components(base);
  // Comparing components instead of characters means that "/case2/x" does not start with "/case".
  // The size test comes first because std::equal reads as many elements of p as b has.
  return p.size() >= b.size() && std::equal(b.begin(), b.end(), p.begin());
}

std::optional<std::vector<std::string>> components_below(std::string_view base, std::string_view path) {
  const std::vector<std::string> b = path_components(base);
  std::vector<std::string> p = path_components(path);
  // Equal paths answer nullopt, since nothing lies below the base: "/case" with "/case/img/1.jpg"
  // gives "img", "1.jpg", but with "/case/" it gives nullopt.
  if (p.size() <= b.size() || !std::equal(b.begin(), b.end(), p.begin())) return std::nullopt;
  return std::vector<std::string>(p.begin() + static_cast<std::ptrdiff_t>(b.size()), p.end());
}

bool lies_strictly_inside(std::string_view base, std::string_view path) {
  return components_below(base, path).has_value();
}

bool has_parent_piece(std::string_view path, PieceSeparators separators) {
  // The separator choice matters for text such as a\..\b: split at "/" alone it is one
  // harmless-looking name, split at both it contains the piece "..". Names that merely contain
  // dots, such as "a..b", do not match.
  const std::string_view split = separators == PieceSeparators::slash ? "/" : "/\\";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(split, start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool may_leave_folder(std::string_view stored, PieceSeparators separators) {
  return stored.starts_with('/') || has_parent_piece(stored, separators);
}

bool is_plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         !has_nul_byte(name);
}

std::optional<std::string> last_name_component(std::string_view path) {
  const std::vector<std::string_view> pieces = name_pieces(path);
  // Trailing slashes and "." pieces are already gone, so "a/b/." gives "b". The root, an empty
  // path and a path ending in ".." have no name to give.
  if (pieces.empty() || pieces.back() == "..") return std::nullopt;
  return std::string(pieces.back());
}

std::optional<std::string> is_safe_file_name(std::string_view name) {
  std::optional<std::string> last = last_name_component(name);
  // The whole text is tested, not just its last piece: "docs/x.pdf" answers "x.pdf", while
  // "../x.pdf" is refused although its last piece is a plain name.
  if (!last || has_nul_byte(name) || has_parent_piece(name, PieceSeparators::slash_or_backslash)) return std::nullopt;
  return last;
}

bool path_inside_case(const fs::path& case_dir, const fs::path& path) {
  const fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") return false;
  std::error_code ec;
  const fs::path root = fs::canonical(case_dir, ec);
  if (ec) return false;
  // Only the parent folder is resolved, because fs::canonical needs an existing path and the file
  // itself may not exist yet. A bare file name is taken relative to the working directory.
  const fs::path folder = fs::canonical(path.has_parent_path() ? path.parent_path() : fs::path("."), ec);
  if (ec) return false;
  return path_starts_with(folder.string(), root.string());
}

bool folder_inside_case(const fs::path& case_dir, const fs::path& canonical_folder) {
  std::error_code ec;
  const fs::path canonical_case = fs::canonical(case_dir, ec);
  // When the case folder cannot be resolved, its path is compared as given. canonical_folder is
  // not resolved here, so the caller must pass it in canonical form.
  return path_starts_with(canonical_folder.string(), (ec ? case_dir : canonical_case).string());
}

std::optional<fs::path> resolve_existing_prefix(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return std::nullopt;
  fs::path rest;
  // Climbs towards the root until a prefix resolves, collecting the names left behind in rest.
  // With only "/case" existing, "/case/new/sub" leaves "sub", then "new/sub", and answers the
  // canonical "/case" followed by "new/sub".
  for (fs::path probe = absolute;; probe = probe.parent_path()) {
    const fs::path canonical = fs::canonical(probe, ec);
    if (!ec) return rest.empty() ? canonical : canonical / rest;
    // The root has no relative part and is its own parent, so without this exit the climb would
    // not end if the root failed to resolve.
    if (!probe.has_relative_path()) return std::nullopt;
    rest = rest.empty() ? probe.filename() : probe.filename() / rest;
  }
}

bool folder_resolves_inside_case(const fs::path& case_dir, const fs::path& folder) {
  std::error_code ec;
  const fs::path root = fs::canonical(case_dir, ec);
  if (ec) return false;
  const std::optional<fs::path> resolved = resolve_existing_prefix(folder);
  // The part that did not resolve may still hold "..": with "new" missing, "/case/new/../../etc"
  // comes back unchanged and starts with "/case" by its components, so the parent test has to
  // refuse it.
  return resolved && !has_parent_piece(resolved->string(), PieceSeparators::slash) &&
         path_starts_with(resolved->string(), root.string());
}

}  // namespace vellicor
