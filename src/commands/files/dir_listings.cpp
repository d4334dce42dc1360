/*
 * Builds JSON listings of picture folders and of the pictures in one folder. Both walks work
 * alike: a path that is no folder answers with an empty array, a walk that breaks answers with an
 * error, and an entry counts as an image when its name passes the extension check and stat finds a
 * regular file.
 */
#include "commands/files/dir_listings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "platform/desktop/file_times.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

// Follows symbolic links; a path that stat cannot examine, such as a dangling link, is simply not
// of the wanted kind.
bool stat_is(const fs::path& path, mode_t kind) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

AppError read_failed(const std::error_code& ec) {
  return app_error_new("DIR.READ_FAILED", os_error_text(errno_of(ec)));
}

// A folder that cannot be opened counts 0, so list_screenshot_dirs leaves it out instead of
// failing the whole listing.
std::uint64_t count_images(const fs::path& dir) {
  std::uint64_t count = 0;
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec))
    if (is_image_extension(path_text(it->path().filename())) && stat_is(it->path(), S_IFREG)) ++count;
  return count;
}

}  // namespace

Result<json> list_screenshot_dirs(const std::string& root) {
  if (has_nul_byte(root) || !stat_is(root, S_IFDIR)) return json::array();
  std::error_code ec;
  fs::directory_iterator it(root, ec), end;
  if (ec) return read_failed(ec);
  struct Kept {
    std::string name;
    std::string path;
    std::uint64_t images;
  };
  std::vector<Kept> kept;
  // A failing increment turns the iterator into the end iterator, so the loop stops quietly and
  // the check of ec after it tells a broken walk from a complete one.
  for (; it != end; it.increment(ec)) {
    std::string name = path_text(it->path().filename());
    fs::path path = fs::path(root) / it->path().filename();
    if (!stat_is(path, S_IFDIR) || name.starts_with(".")) continue;
    std::uint64_t images = count_images(path);
    if (images > 0) kept.push_back(Kept{name, path_text(path), images});
  }
  if (ec) return read_failed(ec);
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.name > b.name; });
  json out = json::array();
  for (const Kept& k : kept) out.push_back(json{{"name", k.name}, {"path", k.path}, {"imageCount", k.images}});
  return out;
}

Result<json> list_images(const std::string& dir) {
  if (has_nul_byte(dir) || !stat_is(dir, S_IFDIR)) return json::array();
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  if (ec) return read_failed(ec);
  json out = json::array();
  for (; it != end; it.increment(ec)) {
    std::string name = path_text(it->path().filename());
    fs::path path = fs::path(dir) / it->path().filename();
    if (!is_image_extension(name) || !stat_is(path, S_IFREG)) continue;
    // One image whose metadata cannot be read fails the whole listing, and the rows gathered so
    // far are dropped.
    auto stamp = read_file_stamp(path);
    if (!stamp) return app_error_new("FILE.READ_FAILED", os_error_text(errno));
    out.push_back(json{{"name", name},
                       {"path", path_text(path)},
                       {"createdMs", stamp->created_ms ? json(*stamp->created_ms) : json(nullptr)},
                       {"modifiedMs", stamp->modified_ms}});
  }
  if (ec) return read_failed(ec);
  return out;
}

}  // namespace vellicor
