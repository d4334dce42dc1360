// Bulk copies: a video into a case's "videos" folder, and a whole folder
// tree (export and import of case folders, and case archiving). Every copied
// file keeps its source's access and modification times (the estimated
// capture time of a video is read from them).
//
//   copy_video_into_case {src, case_dir} -> the new file's path, under
//     unique_file_name in case_dir/videos; FILE.NOT_FOUND {"path": src}
//     "源文件不存在: {src}", DIR.CREATE_FAILED {"path"}, FILE.COPY_FAILED
//     {"path": target}. The case directory is taken as given.
//   copy_dir_recursive {src, dst} -> {"files", "bytes"}; every failure is
//     FILE.COPY_FAILED with the helpers' message and no params.
// Both run on the blocking pool; the caller stops waiting after 300 s
// (FILE.TIMEOUT) while the copy runs on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/result.h"

namespace vellicor {

struct CopyCounters {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;
};

// The checks before a tree copy, then the copy itself: neither path may hold
// a NUL byte ("file name contained an unexpected NUL byte"), the source must
// be a folder ("源不是目录: {src}"), canonicalisable ("解析源目录失败: {error}");
// the target may neither be the source ("目标目录不能与源目录相同: {dst}")
// nor lie inside it ("目标目录不能位于源目录内: {dst}"). A target inside
// the source is refused even when its parent does not exist yet: the
// nearest existing ancestor of the target is what is compared.
Result<CopyCounters, std::string> copy_dir_preflight(const std::string& src, const std::string& dst);

// Copies the tree below src into dst (created with its parents), skipping
// symbolic links and entries named "案件.db-shm"; existing files are
// overwritten; files keep their source's times; stops at the first failure, keeping what was copied; depth
// above 64 fails with "目录嵌套过深，中止复制: {source}".
Result<CopyCounters, std::string> copy_dir_tree(const std::filesystem::path& src, const std::filesystem::path& dst,
                                                int depth);

Result<std::string> copy_video_into_case(const std::string& src, const std::string& case_dir);
Result<json> copy_dir_recursive(const std::string& src, const std::string& dst);

}  // namespace vellicor
