// shots_backfill_thumbs {project_id}: gives every shot of the project a
// current thumbnail and answers how many it wrote.
//
// The thumbnail folder is the project's screenshot_dir without trailing "/"
// followed by "/.thumbs" (".thumbs" when screenshot_dir is empty), created
// with its parents once there is a shot (rel_path and name non-empty). A
// shot whose stored thumbnail is missing, unusable or older than its image
// (shot_thumb_maker.h) gets FOLDER/NAME (NAME: the last component of its
// name), PNG data whatever the extension, 480 wide at most; the shot's
// thumb_rel_path and updated_ms are then set (the connection is locked for
// that update only) and the old thumbnail file, when its stored path
// differs, is removed; a stored path that may leave the case folder is
// removed only when it lies inside it, and a failed removal is ignored.
// Images that cannot be read, decoded or thumbnailed are skipped silently.
// Thumbnails are written only inside the case folder, through a temporary
// name and a rename.
// Failure: "DB.SAVE_FAILED" with "案件目录未记录，请先打开案件",
// "没有打开的数据库，请先打开案件", "db 锁失败: ...", "Query returned no rows" (no
// such project), "创建缩略图目录失败: ..." or the database's text (thumbnails
// recorded before stay); DB.TIMEOUT and DB.TASK_PANIC from the frame.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_thumb_commands(CommandRegistry& registry);

}  // namespace vellicor
