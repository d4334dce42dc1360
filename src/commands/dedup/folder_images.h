// The image files directly inside one folder, as the duplicate commands
// list them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/result.h"

namespace vellicor {

struct FolderImage {
  std::string name;            // the entry's file name as UTF-8 (ill-formed bytes replaced)
  std::string path;            // the folder path joined with the entry's name, as UTF-8
  std::filesystem::path file;  // the same path as the system names it
};

// The entries of dir, in the order the file system lists them, whose path
// is a regular file (symbolic links followed; an entry whose status cannot
// be read is left out) and whose name passes is_image_extension.
// Subfolders are never entered.
//
// Fails with DEDUP.READ_FAILED: "读取目录失败: {e}" with {"path": dir} when
// the listing cannot be opened (dir missing or not a folder included),
// "读取目录项失败: {e}" without params when reading an entry fails.
Result<std::vector<FolderImage>> list_folder_images(const std::string& dir);

}  // namespace vellicor
