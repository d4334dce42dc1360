/*
 * Carries out file commands on paths given as text, from removing and moving to saving bytes and
 * reading pictures. Commands that act on a path refuse one holding a NUL byte first, because the C
 * calls would stop at that byte and act on a shorter path. Moving and saving make the target's
 * parent folder through create_parent_dir before they touch the target. System failures come back
 * as errors with a code and the path, while is_file and file_times treat them as absence.
 */
#include "commands/files/file_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "text/base64_decode.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "platform/file_io.h"
#include "fs/path_safety.h"
#include "image/image_file.h"
#include "platform/desktop/file_times.h"
#include "text/base64.h"

namespace vellicor {
namespace fs = std::filesystem;

// Expects a path already checked for NUL bytes. A bare name such as "a.txt" has no parent, so
// nothing is made.
Status create_parent_dir(const fs::path& path) {
  fs::path parent = path.parent_path();
  if (parent.empty()) return {};
  if (auto made = create_dirs(parent); !made.ok())
    return os_failure("DIR.CREATE_FAILED", made.error(), "path", parent.string());
  return {};
}

Status remove_file(const std::string& path) {
  if (has_nul_byte(path)) return nul_path_error("FILE.REMOVE_FAILED", "path", path);
  // A file that is already gone counts as removed, so repeating the call succeeds.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
  return os_failure("FILE.REMOVE_FAILED", errno, "path", path);
}

Status remove_dir(const std::string& path) {
  if (has_nul_byte(path)) return nul_path_error("DIR.REMOVE_FAILED", "path", path);
  auto failed = [&](Errno e) { return os_failure("DIR.REMOVE_FAILED", e, "path", path); };
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return failed(errno);
  // lstat describes the link itself, so for a link to a folder just the link goes and the folder's
  // contents stay.
  if (S_ISLNK(st.st_mode)) {
    if (::unlink(path.c_str()) != 0) return failed(errno);
    return {};
  }
  // remove_all would delete a plain file too, so anything but a folder is refused before it runs.
  if (!S_ISDIR(st.st_mode)) return failed(ENOTDIR);
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) return failed(errno_of(ec));
  return {};
}

Status move_file(const std::string& src, const std::string& dst) {
  for (const std::string* path : {&src, &dst})
    if (has_nul_byte(*path)) return nul_path_error("FILE.MOVE_FAILED", "path", *path);
  TRY(create_parent_dir(dst));
  // A rename cannot cross file systems. When it fails, for that or another reason, the contents
  // are copied, and the source is unlinked only after the copy has succeeded.
  if (::rename(src.c_str(), dst.c_str()) == 0) return {};
  if (auto copied = copy_file_contents(src, dst); !copied.ok())
    return os_failure("FILE.MOVE_FAILED", copied.error(), "path", dst);
  ::unlink(src.c_str());
  return {};
}

Status create_dir(const std::string& path) {
  if (has_nul_byte(path)) return nul_path_error("DIR.CREATE_FAILED", "path", path);
  if (auto made = create_dirs(path); !made.ok()) return os_failure("DIR.CREATE_FAILED", made.error(), "path", path);
  return {};
}

bool is_file(const std::string& path) {
  struct stat st {};
  return !has_nul_byte(path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool file_exists(const std::string& path) { return !has_nul_byte(path) && path_exists(path); }

json file_times(const std::vector<std::string>& paths) {
  json out = json::object();
  for (const std::string& path : paths) {
    if (has_nul_byte(path)) continue;
    auto stamp = read_file_stamp(path);
    // An unreadable path has no key in the answer, so one missing file does not spoil the rest; a
    // path given twice fills the same key.
    if (!stamp) continue;
    out[path] = json{{"createdMs", stamp->created_ms ? json(*stamp->created_ms) : json(nullptr)},
                     {"modifiedMs", stamp->modified_ms}};
  }
  return out;
}

Result<std::string> temp_file_path(const fs::path& temp_dir, const std::string& name) {
  auto safe = is_safe_file_name(name);
  // The name is checked before it is joined to the folder; the result is just a path, and no file
  // is created here.
  if (!safe) return app_error_with_params("FILE.BAD_NAME", "非法文件名", json{{"name", name}});
  return (temp_dir / *safe).string();
}

Result<json> save_bytes(const std::string& path, const std::string& data_b64) {
  if (has_nul_byte(path)) return nul_path_error("FILE.WRITE_FAILED", "path", path);
  // Decoding comes before any folder is made, so malformed input leaves the disk untouched.
  auto bytes = base64_decode_trimmed(data_b64);
  if (!bytes.ok()) return app_error_new("INPUT.BAD_BASE64", bytes.error());
  TRY(create_parent_dir(path));
  if (auto written = replace_file(path, bytes.value()); !written.ok())
    return os_failure("FILE.WRITE_FAILED", written.error(), "path", path);
  return json{{"ok", true}, {"path", path}, {"bytes", bytes.value().size()}};
}

Result<json> read_image(const std::string& path) {
  if (has_nul_byte(path)) return nul_path_error("FILE.READ_FAILED", "path", path);
  auto file = read_picture_file(path, FormatFrom::Content);
  if (!file.ok()) {
    const PictureRefusal& refusal = file.error();
    // An os_error of 0 marks a refusal that carries no system cause, so its own text is passed on
    // instead of an errno message.
    if (refusal.os_error == 0) return app_error_with_path("FILE.NOT_IMAGE", refusal.text, path);
    return os_failure(refusal.os_error == ENOENT ? "FILE.NOT_FOUND" : "FILE.READ_FAILED", refusal.os_error, "path",
                      path);
  }
  // Both kinds of slash end a folder part: "pics\a.png" and "pics/a.png" each give "a.png".
  std::size_t cut = path.find_last_of("/\\");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return json{{"name", name},
              {"data_base64", base64_encode(file->bytes)},
              {"width", file->size.width},
              {"height", file->size.height}};
}

Status check_dir_writable(const std::string& path) {
  TRY(create_dir(path));
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  long long stamp = ns.count() < 0 ? 0 : static_cast<long long>(ns.count());
  // The process id and clock time make a clash with an existing file unlikely, which matters
  // because the write below truncates whatever has that name.
  fs::path probe = fs::path(path) / (".write-probe-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
  // Really writing two bytes also catches a read-only mount or a full disk. A failed write may
  // still have created the probe, so it is unlinked on both paths.
  if (auto written = write_file(probe, "ok", WriteMode::Truncate); !written.ok()) {
    ::unlink(probe.c_str());
    return os_failure("DIR.NOT_WRITABLE", written.error(), "path", path);
  }
  ::unlink(probe.c_str());
  return {};
}

std::string timing_line(const std::string& label, double ms) {
  char number[64];
  // Rounds to whole milliseconds, so 12.6 is shown as "13ms"; snprintf cuts a number too long for
  // the buffer rather than running past its end.
  std::snprintf(number, sizeof number, "%.0f", ms);
  return "[timing] " + label + ": " + number + "ms";
}

}  // namespace vellicor
