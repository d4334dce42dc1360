#include "commands/files/docx_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <variant>

#include "app/app_error.h"
#include "text/base64_decode.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "platform/desktop/file_times.h"
#include "platform/file_io.h"
#include "stream/media_log.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kSweepAgeMs = 3'600'000;
constexpr int kLastFreeNumber = 999;

std::uint64_t now_ns() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  return ns.count() < 0 ? 0 : static_cast<std::uint64_t>(ns.count());
}

// Deletes every entry of dir last modified before the cut-off; failures of
// any kind are ignored.
void sweep_old_entries(const fs::path& dir) {
  std::int64_t now = static_cast<std::int64_t>(now_ms());
  if (now < kSweepAgeMs) return;
  std::int64_t cutoff = now - kSweepAgeMs;
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    if (st.st_mtim.tv_sec < 0) continue;
    if (system_time_ms(st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec)) < cutoff)
      ::unlink(it->path().c_str());
  }
}

// The name beside out_path for the n-th same-name document.
std::string numbered_name(const fs::path& out_path, int n) {
  NameParts parts = split_file_name(out_path.filename().string());
  std::string name = parts.stem + " (" + std::to_string(n) + ")";
  if (parts.ext && !parts.ext->empty()) name += "." + *parts.ext;
  return name;
}

// True when the rename over an existing name failed because that name
// cannot be replaced (a folder, a file we may not remove, a mount point).
bool cannot_replace(int errnum) {
  return errnum == EISDIR || errnum == ENOTEMPTY || errnum == EEXIST || errnum == EPERM || errnum == EBUSY;
}

// The first free numbered name beside out_path.
Result<fs::path> free_target(const std::string& out_path) {
  fs::path target(out_path);
  for (int n = 2; n <= kLastFreeNumber; ++n) {
    fs::path candidate = target.parent_path() / numbered_name(target, n);
    if (!path_exists(candidate)) return candidate;
  }
  return app_error_with_path("FILE.MOVE_FAILED", "too many same-name files", out_path);
}

// Moves a finished file to out_path with `place` (a rename), or, when that
// name cannot be replaced, to the first free numbered name beside it. A
// rename replaces the old file in one step: it stays whole until the new
// one stands in its place.
using Placed = Result<void, std::variant<AppError, int>>;
Placed into_place(const std::string& out_path, const std::function<Result<void, int>(const fs::path&)>& place) {
  struct stat st {};
  if (::lstat(out_path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    auto placed = place(out_path);
    if (placed.ok()) return {};
    if (!cannot_replace(placed.error())) return err(placed.error());
  }
  auto target = free_target(out_path);
  if (!target.ok()) return err(std::move(target).error());
  if (auto placed = place(target.value()); !placed.ok()) return err(placed.error());
  return {};
}

// True when the text names no file: it is empty, ends in "/" or in a "."
// component.
bool names_no_file(const std::string& path) {
  return path.empty() || path.ends_with('/') || fs::path(path).filename() == ".";
}

// check_docx_temp_path, and what stands at the path, if anything, must be a
// regular file: a sub-folder of the streamed-document folder (or a link
// planted there) is never moved to an output nor taken for a removed file.
Status check_streamed_file(const fs::path& temp_dir, const std::string& path) {
  TRY(check_docx_temp_path(temp_dir, path));
  if (struct stat st{}; ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return app_error_with_path("FILE.BAD_PATH", "临时文件路径不合法", path);
  return {};
}

}  // namespace

fs::path docx_temp_dir(const fs::path& temp_dir) { return temp_dir / "vellicor-docx"; }

Result<std::string> check_docx_temp_path(const fs::path& temp_dir, const std::string& path) {
  if (has_nul_byte(path) || has_parent_piece(path, PieceSeparators::slash) ||
      !lies_strictly_inside(docx_temp_dir(temp_dir).string(), path))
    return app_error_with_path("FILE.BAD_PATH", "临时文件路径不合法", path);
  return path;
}

Result<std::string> docx_temp_path(const fs::path& temp_dir) {
  media_log(temp_dir, "DOCX temp_path called");
  fs::path dir = docx_temp_dir(temp_dir);
  if (auto made = create_dirs(dir); !made.ok()) {
    media_log(temp_dir, "DOCX temp_path create_dir_all FAILED: " + os_error_text(made.error()));
    return os_failure("DIR.CREATE_FAILED", made.error(), "path", dir.string());
  }
  sweep_old_entries(dir);
  std::string path = (dir / ("docx-" + std::to_string(now_ns()) + ".tmp")).string();
  media_log(temp_dir, "DOCX temp_path OK " + path);
  return path;
}

Status docx_append(const fs::path& temp_dir, const std::string& docx_path, const std::string& data_b64) {
  TRY(check_docx_temp_path(temp_dir, docx_path));
  auto bytes = base64_decode_trimmed(data_b64);
  if (!bytes.ok()) return app_error_new("INPUT.BAD_BASE64", bytes.error());
  if (auto written = write_file(docx_path, bytes.value(), WriteMode::Append); !written.ok())
    return os_failure("FILE.WRITE_FAILED", written.error(), "path", docx_path);
  return {};
}

Status docx_finish(const fs::path& temp_dir, const std::string& docx_path, const std::string& out_path) {
  media_log(temp_dir, "DOCX finish " + docx_path + " -> " + out_path);
  TRY(check_streamed_file(temp_dir, docx_path));
  if (has_nul_byte(out_path)) return nul_path_error("FILE.MOVE_FAILED", "path", out_path);
  // A document goes into the folder its path names, under a name of its own: a ".." piece would climb
  // out of it (and the folders on the way would be created), and a path ending in "/" or "." names no
  // file at all, so such a target is refused before anything is made.
  if (has_parent_piece(out_path, PieceSeparators::slash) || names_no_file(out_path))
    return app_error_with_path("FILE.BAD_PATH", "输出路径不合法", out_path);
  fs::path parent = fs::path(out_path).parent_path();
  if (!parent.empty()) {
    if (auto made = create_dirs(parent); !made.ok())
      return os_failure("DIR.CREATE_FAILED", made.error(), "path", parent.string());
  }
  auto renamed = into_place(out_path, [&](const fs::path& target) -> Result<void, int> {
    if (::rename(docx_path.c_str(), target.c_str()) != 0) return err(errno);
    return {};
  });
  if (renamed.ok()) {
    media_log(temp_dir, "DOCX finish OK (rename)");
    return {};
  }
  if (auto* e = std::get_if<AppError>(&renamed.error())) return std::move(*e);
  // Across file systems (or when the rename fails otherwise) the bytes are
  // copied into a part file beside the target, flushed and renamed into
  // place (copy_file_whole); the old file at out_path goes only by that
  // rename.
  auto copied = into_place(out_path, [&](const fs::path& target) { return copy_file_whole(docx_path, target); });
  if (!copied.ok()) {
    if (auto* e = std::get_if<AppError>(&copied.error())) return std::move(*e);
    int errnum = std::get<int>(copied.error());
    media_log(temp_dir, "DOCX finish copy FAILED: " + os_error_text(errnum));
    bool refused = errnum == EACCES || errnum == EPERM;
    return os_failure(refused ? "FILE.NO_PERMISSION" : "FILE.MOVE_FAILED", errnum, "path", out_path);
  }
  ::unlink(docx_path.c_str());
  media_log(temp_dir, "DOCX finish OK (copy+remove)");
  return {};
}

Status docx_abort(const fs::path& temp_dir, const std::string& docx_path) {
  media_log(temp_dir, "DOCX abort " + docx_path);
  TRY(check_streamed_file(temp_dir, docx_path));
  ::unlink(docx_path.c_str());
  return {};
}

}  // namespace vellicor
