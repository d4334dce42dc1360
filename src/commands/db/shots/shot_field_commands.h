// The commands that change single fields of a stored shot or take shots
// away. Paths are matched byte for byte as sent; texts are stored as sent.
//
// shot_set_focus {shot_id, purpose, note}: null; "DB.WRITE_FAILED", detail
//   "SHOT.NOT_FOUND" when no shot has the id.
// shot_set_featured {shot_id, featured}: null; as shot_set_focus. Writes
//   "[featured] set shot_id=ID featured=BOOL" to standard error when it
//   starts and "[featured] result=BOOL" (true on success) before answering.
// shot_set_thumb {rel_path, thumb_rel_path?}, shot_set_voice {rel_path,
//   voice_rel_path?, voice_ms?}, shot_set_watermarks {rel_path, wm_fixed?,
//   wm_applied?}: the re-read Shot; an absent value is stored as NULL, the
//   watermark values as compact JSON; "DB.SAVE_FAILED", detail
//   "截图点位 PATH 不存在: ..." when no shot has the path.
// shot_remove {rel_path}: null, whether a shot was deleted or not; its tag
//   links, caption, notes and annotation go with it; no file is touched.
//   "DB.DELETE_FAILED".
// shots_remove_video {video_id}: deletes the image, thumbnail and voice
//   files of every shot of the video (remove_video_shot_files: a stored path
//   that may leave the case is deleted only when it lies inside it; failed
//   deletions are skipped) and answers the number of shots gone through. No
//   row changes. "DB.DELETE_FAILED", detail "案件目录未记录，请先打开案件"
//   with no case open.
// Every command fails with "没有打开的数据库，请先打开案件" under its code when
// no connection is open.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_field_commands(CommandRegistry& registry);

}  // namespace vellicor
