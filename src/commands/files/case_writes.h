// Files placed into a case directory, and the counts of a case.
//
//   shot_write_target {dir, name} (open case) -> canonical dir joined with
//     is_safe_file_name(name); nothing is written. CASE.NOT_OPEN (no case;
//     nothing created), then dir is created (DIR.CREATE_FAILED {"path"}),
//     FILE.BAD_NAME {"name"} "非法文件名", DIR.CREATE_FAILED when dir cannot
//     be canonicalised, FILE.PATH_OUTSIDE {"dir": canonical dir}
//     "目标目录不在案件目录内: {dir}" when the canonical dir is not inside the
//     canonical case directory (a refused folder stays behind, empty).
//   save_screenshot {dir, name, src_path} -> the stored path dir/name: creates
//     dir (DIR.CREATE_FAILED), FILE.BAD_NAME, copies src_path over the
//     target whole (copy_file_contents; FILE.WRITE_FAILED {"path": target},
//     an image already at the target staying as it was). The source is deleted
//     afterwards only when it lies inside the temporary frames folder
//     ("vellicor-frames" under the private temporary directory), where the
//     core's grabbed frames live; any other source is left in place.
//   copy_file_to_dir {src, dir} -> the path of a copy under unique_file_name:
//     FILE.NOT_FOUND {"path": src} "源文件不存在: {src}", DIR.CREATE_FAILED,
//     FILE.COPY_FAILED {"path": target}; a failed copy leaves no file.
//
// A path holding a NUL byte is refused before the disk is touched (see
// nul_path_error): dir with DIR.CREATE_FAILED, a name with FILE.BAD_NAME,
// src of copy_file_to_dir with FILE.NOT_FOUND, src_path of save_screenshot
// with FILE.WRITE_FAILED {"path": src_path}. save_screenshot copies only a
// regular file, checked on the opened source: a fifo, a device or a
// terminal is FILE.WRITE_FAILED {"path": target} at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/result.h"
#include "db/case_db.h"

namespace vellicor {

Result<std::string> shot_write_target(const CaseDb& db, const std::string& dir, const std::string& name);
Result<std::string> save_screenshot(const std::filesystem::path& temp_dir, const std::string& dir,
                                    const std::string& name, const std::string& src_path);
Result<std::string> copy_file_to_dir(const std::string& src, const std::string& dir);

// Adds to counter the .docx and .pdf files (ASCII case ignored) below dir,
// skipping every entry named "_database"; folders (links followed) are
// entered with depth + 1; returns at once when depth > 8 or counter > 4999
// (checked on entering a folder only); unreadable folders add nothing.
// Every entry looked at takes one from entries_left, and the walk stops when
// none is left, so a huge tree answers what was counted until then.
void count_exported_docs(const std::filesystem::path& dir, int depth, std::uint64_t& counter,
                         std::uint64_t& entries_left);

// The most directory entries case_stats looks at.
inline constexpr std::uint64_t kMaxStatsEntries = 100'000;

}  // namespace vellicor
