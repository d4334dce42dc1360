// Path confinement: every check that decides whether a path, a stored path or
// a file name stays inside a folder (the case folder above all), so deletes,
// renames and writes all refuse the same hostile paths.
//
// Paths are "/"-separated byte strings. The lexical functions read only the
// text: nothing is looked up on disk and no link is resolved. Only
// path_inside_case, folder_inside_case, resolve_existing_prefix and
// folder_resolves_inside_case resolve symbolic links.
//
// Every delete, rename and overwrite of a file that a case stores a path for
// checks its target with path_inside_case (or, for a folder that may not
// exist yet, folder_resolves_inside_case), whatever the stored form: a plain
// relative path can run through a symbolic link inside the case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_error.h"

namespace vellicor {

// True when path holds a NUL byte. The system reads a path only up to its
// first NUL, so such a path would act on a shorter one ("a\0.bak" on "a");
// every command refuses it before touching the disk.
bool has_nul_byte(std::string_view path);

// The text of a refused path that holds a NUL byte.
inline constexpr std::string_view kNulPathText = "file name contained an unexpected NUL byte";

// The refusal of a path argument that holds a NUL byte, in the command's own
// error code: detail kNulPathText, params {key: path}.
AppError nul_path_error(std::string code, std::string_view key, std::string_view path);

// The components of a path: "/" first for an absolute path, then every
// "/"-separated piece that is neither empty nor "." (so "a//b/./c/" gives a,
// b, c). ".." is kept as a component; a backslash is an ordinary byte.
std::vector<std::string> path_components(std::string_view path);

// True when the components of base are the leading components of path (the
// base itself qualifies, and "/a/bc" does not lie below "/a/b").
bool path_starts_with(std::string_view path, std::string_view base);

// The components of path that follow those of base, or nullopt when path
// does not lie strictly below base (at least one component more).
std::optional<std::vector<std::string>> components_below(std::string_view base, std::string_view path);

// True when path has every component of base as its leading components and
// at least one more.
bool lies_strictly_inside(std::string_view base, std::string_view path);

// Which characters split a path into pieces when looking for "..": stored
// paths written on another system may use "\" as well.
enum class PieceSeparators { slash, slash_or_backslash };

// True when a piece of path between separators is exactly "..".
bool has_parent_piece(std::string_view path, PieceSeparators separators);

// True when a relative stored path can point outside the folder it is joined
// to on its own: it begins with "/" or has a ".." piece.
bool may_leave_folder(std::string_view stored, PieceSeparators separators);

// True when a stored file name may be joined to a folder: a single plain
// name component (not empty, not "." or "..", no "/", no NUL).
bool is_plain_file_name(std::string_view name);

// The last name component of a path, as its raw bytes: empty components and
// "." are passed over (so "a/b/" and "a/b/." give "b"); nothing when the
// path is empty, is the root, or ends in "..".
std::optional<std::string> last_name_component(std::string_view path);

// The last "/"-separated component of a proposed name, or nullopt when the
// name is refused: empty, ".", "..", a name that has no ordinary last
// component ("/", "./"), a name any of whose "/" or "\" pieces is ".."
// ("../x", "a/..", "..\x", "a\..\b"), and a name holding a NUL byte.
// Repeated separators, a trailing "/" and "." components are ignored:
// "a/b/" gives "b", "a/." gives "a", "photos/a.png" gives "a.png".
std::optional<std::string> is_safe_file_name(std::string_view name);

// True when the real location of path lies inside the real case directory:
// the case directory and the folder holding path are resolved through
// symbolic links and compared component by component, and path's last
// component must be a plain name (not empty, "." or ".."). False when
// either folder cannot be resolved.
bool path_inside_case(const std::filesystem::path& case_dir, const std::filesystem::path& path);

// True when an already resolved folder is the case directory or lies below
// it, compared component by component with the case directory resolved
// through symbolic links, or with its own text when it cannot be resolved.
bool folder_inside_case(const std::filesystem::path& case_dir, const std::filesystem::path& canonical_folder);

// The nearest existing ancestor of path (path itself included, taken
// absolute against the working directory) resolved through symbolic links,
// with the components below it that do not exist appended as written; nullopt
// when not even the root resolves.
std::optional<std::filesystem::path> resolve_existing_prefix(const std::filesystem::path& path);

// True when folder, created with its missing parents where it does not
// exist, lies inside the real case directory: its nearest existing ancestor
// (the folder itself when it exists), resolved through symbolic links, is the
// case directory or lies below it, and no missing component is "..". False
// when the case directory cannot be resolved.
bool folder_resolves_inside_case(const std::filesystem::path& case_dir, const std::filesystem::path& folder);

}  // namespace vellicor
