// shots_backfill_thumbs {project_id}: gives every shot of the project a
// current thumbnail and answers how many it wrote.
//
// The thumbnail folder is the project's screenshot_dir without trailing "/"
// followed by "/.thumbs" (".thumbs" when screenshot_dir is empty), created
// with its parents once there is a shot (rel_path and name non-empty), only
// when it resolves inside the case (folder_resolves_inside_case). A shot
// whose stored thumbnail is missing, unusable or older than its image
// (shot_thumb_maker.h), or names the same file as another shot's thumbnail,
// gets FOLDER/NAME (NAME: the last component of its name), or when another
// shot of the case names that file, the first free FOLDER/STEM(n).EXT
// (shot_thumb_owners.h); PNG data whatever the extension, 480 wide at most.
// The shot's thumb_rel_path and updated_ms are then set (the connection is
// locked for that update only) and the old thumbnail file is removed unless
// it is the new file or another shot still names it; it is removed only when
// its folder, resolved through symbolic links, lies inside the case
// (path_inside_case), and a failed removal is ignored. Images that cannot be
// read, decoded or thumbnailed are skipped silently. Thumbnails are written
// only inside the case folder, through a temporary name and a rename.
// Failure: "DB.SAVE_FAILED" with "案件目录未记录，请先打开案件",
// "没有打开的数据库，请先打开案件", "db 锁失败: ...", "Query returned no rows" (no
// such project), "创建缩略图目录失败: ..." or the database's text (thumbnails
// recorded before stay); DB.TIMEOUT and DB.TASK_PANIC from the frame.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_thumb_commands(CommandRegistry& registry);

}  // namespace vellicor
