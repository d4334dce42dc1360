// archive_case_with_videos {src_case_dir, dest_case_dir, remove_source}:
// makes a self-contained copy of a case folder. The folder tree is copied to
// the destination (copy_dir_preflight: the destination may be neither the
// source nor inside it); every video file the source database names and that
// exists (the in-case copy in the source's videos folder when the row has an
// in-case name that is a plain file name, else its origin path, as
// list_case_videos reads it) is copied into DEST/videos under the row's file
// name (its last component when it holds separators), else the source's file
// name, else "视频.bin", made free with unique_file_name; the destination's
// rows are pointed at those copies (origin path kept, or the source path when
// it was blank) and its copy flag is set; with remove_source the source
// folder is removed last, only after every earlier step succeeded.
// remove_source is refused while the case open in the application (the
// folder of CaseDb) is the source or lies inside it, checked before anything
// is copied and again just before the removal: removing it would silently
// lose every later write of the open connection. Both databases are opened
// by path with connections of their own (source read-only, destination only
// when it exists), never migrated; CaseDb is only read. Nothing done is
// undone on failure.
//
// Answers {"videoCount", "videoBytes", "removedSource"} (files copied into
// DEST/videos, their sizes before copying, remove_source). Failures:
// "CASE.ARCHIVE_FAILED" with the text of the failing step (the folder copy's
// texts, "创建原始视频目录失败: E", the opener's texts, the database's message
// for reading the rows, "读取视频信息失败: E", "复制视频失败: E" after removing
// the partial copy, "更新视频路径失败: E", "更新案件设置失败: E",
// "拷贝成功但删除源案件目录失败（案件仍留在仓库）：E",
// "该案件正在打开，不能在存档后删除源案件目录，请先关闭案件: SRC"); after
// ctx.limits.archive (600 s) "CASE.ARCHIVE_TIMEOUT" "存档超时" while the work
// runs on; a failed task "DB.TASK_PANIC" "存档任务异常: {description}".
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_case_archive_commands(CommandRegistry& registry);

}  // namespace vellicor
