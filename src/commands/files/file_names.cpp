/*
 * Turns captions into usable file names, splits names at the extension and finds a name that a
 * folder does not hold yet. unique_file_name gives free_name a disk check as its test, and
 * free_name builds its candidates from the parts that split_file_name returns. The other helpers
 * work on text alone, and nothing is remembered between calls.
 */
#include "commands/files/file_names.h"

#include <sys/stat.h>

#include "text/white_space.h"

namespace vellicor {

std::string sanitize_file_name(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos) kept.push_back(c);
  std::string_view trimmed = trim_white_space(kept);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    // UTF-8 continuation bytes look like 10xxxxxx, so only bytes of another form count as
    // characters. The 81st such byte ends the name just before it, which keeps a character of
    // several bytes from being split.
    bool starts_char = (static_cast<unsigned char>(trimmed[i]) & 0xC0) != 0x80;
    if (starts_char && ++chars > 80) return std::string(trimmed.substr(0, i));
  }
  return std::string(trimmed);
}

NameParts split_file_name(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return NameParts{std::string(name), std::nullopt};
  return NameParts{std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

bool path_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string free_name(std::string_view name, const std::function<bool(const std::string&)>& taken) {
  if (!taken(std::string(name))) return std::string(name);
  NameParts parts = split_file_name(name);
  for (std::uint64_t n = 1;; ++n) {
    // "a.tar.gz" gives "a.tar(1).gz". An empty extension still counts as one, so "notes." gives
    // "notes(1)." with its dot kept.
    std::string candidate = parts.ext ? parts.stem + "(" + std::to_string(n) + ")." + *parts.ext
                                      : std::string(name) + "(" + std::to_string(n) + ")";
    if (!taken(candidate)) return candidate;
  }
}

std::string unique_file_name(const std::filesystem::path& dir, std::string_view name) {
  return free_name(name, [&](const std::string& candidate) { return path_exists(dir / candidate); });
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool is_image_extension(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  const std::string ext = ascii_lower(dot == std::string_view::npos ? name : name.substr(dot + 1));
  for (const char* known : {"png", "jpg", "jpeg", "webp", "bmp", "gif"})
    if (ext == known) return true;
  return false;
}

}  // namespace vellicor
