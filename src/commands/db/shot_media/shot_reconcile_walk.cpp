#include "commands/db/shot_media/shot_reconcile_walk.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>

#include "text/utf8.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

bool is_image_extension(const std::string& name) {
  std::size_t dot = name.find_last_of('.');
  // A name whose only dot comes first, such as ".png", has no extension.
  if (dot == std::string::npos || dot == 0) return false;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "webp" || ext == "bmp" || ext == "gif";
}

// Compares whole path components, not characters: with base "/case/a", "/case/a/x.png" gives
// "x.png", while "/case/ab/x.png" is not below it and is kept whole.
std::string relative_text(const fs::path& path, const fs::path& base) {
  auto p = path.begin();
  bool under = true;
  for (auto b = base.begin(); b != base.end(); ++b, ++p) {
    if (b->empty()) continue;  // a trailing separator of base
    if (p == path.end() || *p != *b) {
      under = false;
      break;
    }
  }
  fs::path rel;
  if (under) {
    for (; p != path.end(); ++p) rel /= *p;
  } else {
    rel = path;
  }
  std::string text = path_text(rel);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

using FolderId = std::pair<dev_t, ino_t>;

void walk(const fs::path& folder, const fs::path& base, std::set<FolderId>& seen, std::vector<std::string>& out) {
  struct stat st;
  // Device and inode identify the real folder, so a symbolic link back to a parent ends here
  // instead of recursing forever, and a folder reached by two ways is listed once.
  if (::stat(folder.c_str(), &st) != 0 || !seen.insert({st.st_dev, st.st_ino}).second) return;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const fs::path path = folder / it->path().filename();
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (fs::is_directory(path, type_ec)) {
      // Folders whose name starts with a dot are skipped; files with such names are not.
      if (!name.starts_with('.')) walk(path, base, seen, out);
      continue;
    }
    if (is_image_extension(name)) out.push_back(relative_text(path, base));
  }
}

}  // namespace

void collect_image_files(const fs::path& folder, const fs::path& base, std::vector<std::string>& out) {
  std::set<FolderId> seen;
  walk(folder, base, seen, out);
}

std::optional<StampedName> parse_stamped_name(const std::string& file_name) {
  std::size_t at = file_name.find('@');
  if (at == std::string::npos) return std::nullopt;
  std::string rest = file_name.substr(at + 1);
  std::size_t dot = rest.find_last_of('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string_view text(rest.data(), dot);
  // from_chars takes no leading plus, so one is removed; a second sign is refused, or "+-5" would
  // pass as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  }
  double seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be consumed, so "12x" is refused, and from_chars also reads "inf" and
  // "nan", which the last test rejects.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds)) return std::nullopt;
  return StampedName{file_name.substr(0, at), seconds};
}

// Stem "a_b" becomes "a\_b.%"; the query must name the backslash as its escape character for the
// underscore to match only itself.
std::string stem_file_pattern(const std::string& stem) {
  std::string out;
  for (char c : stem) {
    if (c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out + ".%";
}

}  // namespace vellicor
