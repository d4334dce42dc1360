/*
 * Lists the image files lying directly in a folder by walking it once and keeping the entries that
 * pass both a name test and a status test.
 */
#include "commands/dedup/folder_images.h"

#include <sys/stat.h>

#include <filesystem>

#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

Result<std::vector<FolderImage>> list_folder_images(const std::string& dir) {
  if (has_nul_byte(dir)) return nul_path_error("DEDUP.READ_FAILED", "path", dir);
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  if (ec) return app_error_with_path("DEDUP.READ_FAILED", "读取目录失败: " + os_error_text(errno_of(ec)), dir);
  std::vector<FolderImage> images;
  for (; it != end; it.increment(ec)) {
    const std::string name = path_text(it->path().filename());
    const fs::path path = fs::path(dir) / it->path().filename();
    struct stat st {};
    // The name is tested first, so stat is called only for image names.
    if (!is_image_extension(name) || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    images.push_back(FolderImage{name, path_text(path), path});
  }
  // A failed increment turns the iterator into the end iterator, so only this check tells a broken
  // listing from a finished one.
  if (ec) return app_error_new("DEDUP.READ_FAILED", "读取目录项失败: " + os_error_text(errno_of(ec)));
  return images;
}

}  // namespace vellicor
