// Streamed document files: every generated DOCX or PDF reaches the disk
// through a temporary file in "vellicor-docx" under the private temporary
// directory. The page takes a name (docx_temp_path), appends the bytes
// (through the media server's upload route, or docx_append), and ends with
// docx_finish (moved to the chosen name) or docx_abort (deleted). The bytes
// are never looked at. Progress lines go to the media-server log.
//
// Commands (each answers on the delivering thread):
//   docx_temp_path {} -> "<temp>/vellicor-docx/docx-<ns>.tmp"; creates the
//     folder (DIR.CREATE_FAILED {"path": folder}) and deletes every entry of
//     it, not only ours, modified more than an hour ago (sub-folders stay).
//     The file itself is not created.
//   docx_append {docx_path, data_b64} -> null; FILE.BAD_PATH, then
//     INPUT.BAD_BASE64 (file untouched), FILE.WRITE_FAILED {"path"}.
//   docx_finish {docx_path, out_path} -> null; an out_path with a ".."
//     piece or naming no file (ending in "/" or ".") is FILE.BAD_PATH
//     {"path": out_path} "输出路径不合法", before anything is made; creates
//     the parent of out_path (DIR.CREATE_FAILED {"path": parent}); the
//     document is renamed over a
//     file at out_path, or, when that name cannot be replaced (a folder,
//     say), to "{stem} ({n}).{ext}" for the first free n in 2..999, else
//     FILE.MOVE_FAILED "too many same-name files". When the rename fails
//     (across file systems) the bytes are copied into a part file beside
//     the target (platform/part_file.h), flushed and renamed into place, so
//     out_path is always the old file or the whole new one; a failed copy
//     removes the part file, keeps the old file and the temporary file, and
//     fails with FILE.NO_PERMISSION (EACCES, EPERM) or FILE.MOVE_FAILED
//     {"path": out_path} carrying the system's cause ("No space left on
//     device").
//   docx_abort {docx_path} -> null; deletes the file, ignoring failures.
// Every docx_path must name a file inside the folder (the folder itself is
// refused), compared textually component by component with no ".."
// anywhere and no NUL byte; else FILE.BAD_PATH {"path"} "临时文件路径不合法".
// docx_finish and docx_abort also refuse, the same way, a docx_path that
// stands there as anything but a regular file (a sub-folder, a link). An
// out_path holding a NUL byte is FILE.MOVE_FAILED {"path": out_path}
// (nul_path_error), nothing moved.
#pragma once

#include <filesystem>
#include <string>

#include "app/result.h"

namespace vellicor {

std::filesystem::path docx_temp_dir(const std::filesystem::path& temp_dir);

// The path itself, or FILE.BAD_PATH when it is not inside the folder.
Result<std::string> check_docx_temp_path(const std::filesystem::path& temp_dir, const std::string& path);

Result<std::string> docx_temp_path(const std::filesystem::path& temp_dir);
Status docx_append(const std::filesystem::path& temp_dir, const std::string& docx_path, const std::string& data_b64);
Status docx_finish(const std::filesystem::path& temp_dir, const std::string& docx_path, const std::string& out_path);
Status docx_abort(const std::filesystem::path& temp_dir, const std::string& docx_path);

}  // namespace vellicor
