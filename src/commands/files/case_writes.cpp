/*
 * Puts files into folders on behalf of the case commands and counts exported documents. The
 * writing functions create the folder, settle the file name and then copy, returning at the first
 * failure; a folder already created is not removed again. shot_write_target only checks and
 * answers a path, leaving the writing to its caller. count_exported_docs is a separate recursive
 * walk that reports through its reference parameters.
 */
#include "commands/files/case_writes.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/app_error.h"
#include "commands/files/file_commands.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "platform/regular_file.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

AppError bad_name(const std::string& name) {
  return app_error_with_params("FILE.BAD_NAME", "非法文件名", json{{"name", name}});
}

// True when path resolves to a file inside the temporary frames folder.
bool inside_frames_folder(const fs::path& temp_dir, const fs::path& path) {
  // Both paths are resolved, so links and ".." do not affect the comparison. Any failure to
  // resolve answers false, which makes save_screenshot keep the source.
  std::error_code ec;
  fs::path frames = fs::canonical(temp_dir / "vellicor-frames", ec);
  if (ec) return false;
  fs::path source = fs::canonical(path, ec);
  return !ec && lies_strictly_inside(frames.string(), source.string());
}

}  // namespace

Result<std::string> shot_write_target(const CaseDb& db, const std::string& dir, const std::string& name) {
  auto case_dir = current_case_dir(db);
  if (!case_dir.ok()) return app_error_new("CASE.NOT_OPEN", case_dir.error());
  // The folder must exist before canonical below can resolve it, which is why it is created before
  // the inside-the-case check.
  TRY(create_dir(dir));
  auto safe = is_safe_file_name(name);
  if (!safe) return bad_name(name);
  std::error_code ec;
  fs::path canonical = fs::canonical(dir, ec);
  if (ec) return os_failure("DIR.CREATE_FAILED", errno_of(ec), "path", dir);
  if (!folder_inside_case(case_dir.value(), canonical))
    return app_error_with_params("FILE.PATH_OUTSIDE", "目标目录不在案件目录内: " + canonical.string(),
                                 json{{"dir", canonical.string()}});
  // Built from the resolved folder that was just checked, not from dir as given, and from the name
  // is_safe_file_name answered.
  return (canonical / *safe).string();
}

Result<std::string> save_screenshot(const fs::path& temp_dir, const std::string& dir, const std::string& name,
                                    const std::string& src_path) {
  TRY(create_dir(dir));
  auto safe = is_safe_file_name(name);
  if (!safe) return bad_name(name);
  fs::path target = fs::path(dir) / *safe;
  if (has_nul_byte(src_path)) return nul_path_error("FILE.WRITE_FAILED", "path", src_path);
  // Only a regular file is copied: a fifo or a device would never end.
  if (auto source = RegularFile::open(src_path); !source.ok())
    return os_failure("FILE.WRITE_FAILED", source.error(), "path", target.string());
  if (auto copied = copy_file_contents(src_path, target); !copied.ok())
    return os_failure("FILE.WRITE_FAILED", copied.error(), "path", target.string());
  // Reached only after a successful copy, so a failed one never loses the grabbed frame. The
  // result of unlink is ignored: the screenshot is already stored.
  if (inside_frames_folder(temp_dir, src_path)) ::unlink(src_path.c_str());
  return target.string();
}

Result<std::string> copy_file_to_dir(const std::string& src, const std::string& dir) {
  struct stat st {};
  // The NUL test comes first in the chain, so stat is not called with a shortened path.
  if (has_nul_byte(src) || ::stat(src.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return app_error_with_path("FILE.NOT_FOUND", "源文件不存在: " + src, src);
  TRY(create_dir(dir));
  fs::path source(src);
  std::string name = source.has_filename() ? path_text(source.filename()) : "image.bin";
  fs::path target = fs::path(dir) / unique_file_name(dir, name);
  if (auto copied = copy_file_contents(source, target); !copied.ok())
    return os_failure("FILE.COPY_FAILED", copied.error(), "path", target.string());
  return target.string();
}

// Folders at depth 0 to 8 are read and depth 9 returns at once. Since counter is tested only on
// entry, a single folder can carry it past 4999.
void count_exported_docs(const fs::path& dir, int depth, std::uint64_t& counter, std::uint64_t& entries_left) {
  if (depth > 8 || counter > 4999) return;
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  // If the folder cannot be opened, ec is already set and the loop does not run; a failed
  // increment ends it the same way.
  for (; !ec && it != end && entries_left > 0; it.increment(ec)) {
    // Charged before any test, so skipped entries and folders use up the budget too.
    --entries_left;
    std::string name = path_text(it->path().filename());
    if (name == "_database") continue;
    struct stat st {};
    // stat follows links, so a link back to a parent folder is entered again; the depth limit and
    // entries_left end such a cycle.
    if (::stat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      count_exported_docs(it->path(), depth + 1, counter, entries_left);
      continue;
    }
    // Lowercasing first lets "Report.DOCX" count like "report.docx".
    std::string lower = ascii_lower(name);
    if (lower.ends_with(".docx") || lower.ends_with(".pdf")) ++counter;
  }
}

}  // namespace vellicor
