// File-name helpers shared by the file commands, the copies and the
// document tools. Whether a name is safe to join to a folder is decided in
// fs/path_safety.h.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// A caption made usable as a file name: the nine characters \ / : * ? " < > |
// are dropped, White_Space is trimmed from both ends, and the rest is cut to
// its first 80 characters (not trimmed again).
std::string sanitize_file_name(std::string_view text);

// A name split at its last ".": stem before it, extension after it. A name
// without ".", or whose last "." is its first character, has no extension
// (".profile"); "notes." has the stem "notes" and an empty extension.
struct NameParts {
  std::string stem;
  std::optional<std::string> ext;
};
NameParts split_file_name(std::string_view name);

// True when the metadata of path can be read (symbolic links followed).
bool path_exists(const std::filesystem::path& path);

// The name itself when `taken` refuses it, else the first
// "{stem}({n}).{ext}" (or "{name}({n})" without extension) for n = 1, 2, ...
// that `taken` refuses.
std::string free_name(std::string_view name, const std::function<bool(const std::string&)>& taken);

// A name that names no entry of dir: the name itself when free, else the
// first free "{stem}({n}).{ext}" (or "{name}({n})" without extension) for
// n = 1, 2, ...; no upper bound. Only checks: a concurrent writer may take
// the name before the caller does.
std::string unique_file_name(const std::filesystem::path& dir, std::string_view name);

// True when the text after the name's last "." (the whole name when it has
// none) is a picture extension: png, jpg, jpeg, webp, bmp or gif, in any
// letter case. So "png" and ".png" are image names, "a.png.txt" is not. The
// content is never looked at.
bool is_image_extension(std::string_view name);

// The name with its ASCII letters lowered.
std::string ascii_lower(std::string_view text);

}  // namespace vellicor
