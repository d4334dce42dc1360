// shots_preview_dims {project_id}: the pixel size of every shot's preview,
// as [{shotId, w, h}] by ascending shot id. The preview is the stored
// thumbnail when it can be measured, else the shot's image; a shot with
// neither is left out. Paths get "\" turned into "/" and are resolved
// against the case directory (an absolute path stands for itself); a file
// is measured only by the reader of the format its extension names
// (png/apng, jpg/jpeg/jfif, gif, webp, tif/tiff, bmp, any ASCII case), from
// its header alone; a width or height of 0 does not count. Writes nothing.
// The connection is locked only to read the rows.
// Failure: "DB.SAVE_FAILED" with "案件目录未记录，请先打开案件",
// "没有打开的数据库，请先打开案件", "db 锁失败: ..." or the database's text;
// DB.TIMEOUT and DB.TASK_PANIC from the frame.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_preview_commands(CommandRegistry& registry);

}  // namespace vellicor
