// The page's file system: delete, move, create, test, time-stamp, write and
// read files and folders, on paths exactly as the page sends them.
//
//   remove_file {path} -> null: unlinks (a link itself, never a folder); a
//     missing file is success; FILE.REMOVE_FAILED {"path"}.
//   remove_dir {path} -> null: the folder and everything in it, links deleted
//     and never followed; a missing path too is DIR.REMOVE_FAILED {"path"}.
//   move_file {src, dst} -> null: creates dst's parent (DIR.CREATE_FAILED),
//     renames over dst, else copies whole over dst and deletes src
//     (FILE.MOVE_FAILED {"path": dst}; src and the old dst stay as they were).
//   create_dir {path} -> null: DIR.CREATE_FAILED {"path"}.
//   is_file / file_exists {path} -> bool; links followed; never fail.
//   file_times {paths} -> {path: {createdMs (null without birth time),
//     modifiedMs}}; unreadable paths left out; never fails.
//   temp_file_path {name} -> temp dir joined with is_safe_file_name(name);
//     FILE.BAD_NAME {"name"} "非法文件名"; nothing is created.
//   save_bytes {path, data_b64} -> {"ok": true, "path", "bytes"}: the file
//     is replaced whole (replace_file), never truncated in place; a fifo, a
//     device or a socket at path is left as it is (FILE.WRITE_FAILED,
//     "Invalid argument"); INPUT.BAD_BASE64 (nothing written),
//     DIR.CREATE_FAILED {"path": parent}, FILE.WRITE_FAILED {"path"}.
//   read_image {path} -> {"name", "data_base64", "width", "height"}:
//     FILE.NOT_FOUND / FILE.READ_FAILED / FILE.NOT_IMAGE {"path"}.
//   check_dir_writable {path} -> null: creates the folder (DIR.CREATE_FAILED),
//     writes and deletes ".write-probe-{pid}-{ns}" (DIR.NOT_WRITABLE {"path"}).
//   log_timing {label, ms}: "[timing] {label}: {ms}ms" on standard error.
//
// A path holding a NUL byte is refused before the disk is touched, with the
// command's own code and "file name contained an unexpected NUL byte"
// (nul_path_error): FILE.REMOVE_FAILED, DIR.REMOVE_FAILED, FILE.MOVE_FAILED
// {"path": the path concerned}, DIR.CREATE_FAILED (create_dir,
// check_dir_writable), FILE.WRITE_FAILED (save_bytes), FILE.READ_FAILED
// (read_image); is_file and file_exists answer false and file_times leaves
// such a path out. read_image reads only a regular file (checked on the open
// descriptor, so a fifo, a device or a terminal is FILE.READ_FAILED at once),
// refuses an image over the decoder's pixel limit from its header
// (FILE.NOT_IMAGE "image too large: WxH") and a file over 1 GiB
// (FILE.READ_FAILED, "File too large"). save_bytes takes data_b64 with white
// space around it, but white space alone is INPUT.BAD_BASE64.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/result.h"

namespace vellicor {

Status remove_file(const std::string& path);
Status remove_dir(const std::string& path);
Status move_file(const std::string& src, const std::string& dst);
Status create_dir(const std::string& path);
bool is_file(const std::string& path);
bool file_exists(const std::string& path);
json file_times(const std::vector<std::string>& paths);
Result<std::string> temp_file_path(const std::filesystem::path& temp_dir, const std::string& name);
Result<json> save_bytes(const std::string& path, const std::string& data_b64);
Result<json> read_image(const std::string& path);
Status check_dir_writable(const std::string& path);
std::string timing_line(const std::string& label, double ms);

// Creates the parent folder of path when it has one; DIR.CREATE_FAILED
// {"path": parent}.
Status create_parent_dir(const std::filesystem::path& path);

}  // namespace vellicor
