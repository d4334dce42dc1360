/*
 * Keeps one folder path in a small file and turns it into a proposal later. Reader and writer get
 * the file's location from the same helper, so they meet only when given the same app_data. Any
 * trouble with the stored text counts as nothing remembered, while the writer does report its
 * failures.
 */
#include "commands/files/output_dir.h"

#include <sys/stat.h>

#include "commands/files/file_commands.h"
#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vellicor {
namespace fs = std::filesystem;

fs::path last_output_dir_path(const std::optional<fs::path>& app_data) {
  return app_data ? *app_data / "last-output-dir.json" : fs::path("last-output-dir.json");
}

Result<std::string> default_output_dir(const std::optional<fs::path>& app_data,
                                       const std::optional<fs::path>& documents, const std::optional<fs::path>& home) {
  auto stored = read_file(last_output_dir_path(app_data));
  if (stored.ok() && is_valid_utf8(stored.value())) {
    std::string remembered(trim_white_space(stored.value()));
    struct stat st {};
    // An empty text, a vanished folder or a path that now names a file all fall through to the
    // next choice.
    if (!remembered.empty() && ::stat(remembered.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return remembered;
  }
  if (documents) return documents->string();
  if (home) return home->string();
  return app_error_new("DIR.NO_DOCUMENTS_DIR", "无法确定用户主目录");
}

Status set_last_output_dir(const std::optional<fs::path>& app_data, const std::string& path) {
  fs::path file = last_output_dir_path(app_data);
  if (has_nul_byte(path)) return nul_path_error("FILE.WRITE_FAILED", "path", path);
  // The folder has to exist before the file can be put in it.
  TRY(create_parent_dir(file));
  if (auto written = replace_file(file, trim_white_space(path)); !written.ok())
    return os_failure("FILE.WRITE_FAILED", written.error(), "path", file.string());
  return {};
}

}  // namespace vellicor
