// The video record commands: the logical videos of a project, their physical
// source files, the shot files and in-case copies on disk that belong to
// them, their categories and trust marks. Each runs as one task. Except for
// list_case_videos, database work goes through the database command frame
// (db_frame.h: 30 s, "DB.TIMEOUT", "DB.TASK_PANIC"); a failure text of the
// work becomes the detail of the command's code (params null), among them
// "没有打开的数据库，请先打开案件" when no case is open and
// "案件目录未记录，请先打开案件" for the commands that need the case folder.
// Arguments that are missing or of the wrong type, and records that do not
// read, are refused with the channel's invalid-arguments text.
//
// Files on disk are only deleted or renamed when their real location lies
// inside the case folder (path_inside_case), and shot files are deleted only
// after the change that drops their rows has committed; failed deletions are
// never reported.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

// video_add {project_id, video: Video}: stores the video and its complete
//   file list (video_write_repo.h: save_video), deletes the stored files that
//   are no longer listed with their shots, then deletes those shots' image,
//   thumbnail and voice files; answers the Video as stored. A failure leaves
//   rows and files as they were. "DB.SAVE_FAILED"; "视频保存失败: ID" when
//   the video cannot be read back.
// video_remove {video_id}: deletes the video with its files, shots,
//   categories and trust marks, then the shots' files and the in-case copies
//   CASE/videos/NAME (a stored name holding "/" is skipped); origin files are
//   never touched. An unknown id succeeds. null; "DB.DELETE_FAILED".
// video_reorder {project_id, video_ids}: reorder_videos; null.
// video_set_name {video_id, name}: stores name as given; null, also for an
//   unknown id.
// video_rename {video_id, name}, video_set_position {video_id, position},
//   video_set_done {video_id, done}: set the column and answer the stored
//   Video; "视频不存在: ID" for an unknown id. All four "DB.SAVE_FAILED".
void register_video_save_commands(CommandRegistry& registry);
void register_video_attribute_commands(CommandRegistry& registry);

// video_file_set {video_id, seq_index, patch: VideoFilePatch}: writes the
//   fields the patch carries (patch_video_file); an empty patch writes
//   nothing. Answers the VideoFile as stored.
// video_file_set_transcoded {video_id, seq_index, transcoded_path,
//   transcoded_ms?}: the same with a patch of transcoded_path and
//   transcoded_ms (absent: NULL).
//   Both: "视频文件不存在 video_id=ID seq_index=N" when no row has the pair.
// video_file_patch {file_id, patch: VideoFile}: overwrites the 21 data
//   columns of the row (not its id, video, position or creation time);
//   "视频文件 ID 不存在" for an unknown id.
// video_file_relocate {video_id, seq_index, new_path, new_hash,
//   new_size_bytes, new_created_ms?, new_modified_ms?}: new_path must name a
//   regular file (symbolic links followed), checked before the case is
//   locked, else "新路径不是文件: PATH"; re-points the row at it as an external
//   source (relocate_video_file, hash_ms = now) and answers the VideoFile;
//   "视频文件不存在 video_id=ID seq_index=N" for an unknown pair. No file is
//   copied, moved or removed.
// video_file_id_by_path {path}: the id of the first file whose effective
//   path (the copy in case_videos_dir when the case copies videos and the
//   file has an in-case name, else its origin path) equals path, backslashes
//   read as "/"; null when none.
//   All five "DB.SAVE_FAILED".
void register_video_file_commands(CommandRegistry& registry);

// video_rename_shots {video_id, old_base, new_base}: for every shot of the
//   video whose image file name begins with "OLD@", renames its image,
//   thumbnail and voice files that begin so to "NEW@..." and then rewrites
//   the shots' stored paths and names in one transaction; answers the number
//   of shots rewritten (0 when a base is empty or both are equal). A shot
//   with such a file outside the case folder is left alone; a thumbnail or
//   voice path without a folder part keeps its name (its stored path is not
//   rewritten either). Failures, "DB.SAVE_FAILED": "目标文件已存在: PATH",
//   "重命名截图失败（可能文件被占用）: FROM → TO (ERROR)" or the database's
//   message; every rename done is then undone and no row changes; undos that
//   fail are listed after "\n回滚部分文件也失败，磁盘文件停在中间状态：" as
//   "\n  回滚失败: PATH (ERROR)".
void register_video_shot_rename_commands(CommandRegistry& registry);

// video_categories {project_id}: [[video id, tag id], ...].
// video_categories_set {video_id, tag_ids}: replace_video_categories; null.
// video_trust_list {project_id}: [[file id, name, value], ...] by name.
// video_trust_set {file_id, name, value}: set_video_trust; null.
//   All four "DB.SAVE_FAILED"; an unknown tag, video or file fails on the
//   table's foreign key and changes nothing.
void register_video_mark_commands(CommandRegistry& registry);

// list_case_videos {case_dir}: opens the folder's case database read-only on
//   a connection of its own (never the open case's) and answers
//   [{"srcPath", "name"}, ...]: every file row whose effective path
//   (effective_video_path) is a regular file, in the database's order, name
//   its last component or "视频". Failures are plain texts: the opening
//   texts, the database's message, "读取视频清单超时" after 30 s,
//   "读取视频清单异常: ..." for work that failed abnormally.
void register_case_video_list_commands(CommandRegistry& registry);

// All of the above.
void register_video_record_commands(CommandRegistry& registry);

}  // namespace vellicor
