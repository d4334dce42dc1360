// shot_upsert {shot: Shot}: records a shot that the page has written to disk.
//   Inserts the shot, or updates the row that already has its case-relative
//   path (file, name, time, thumbnail, voice, layout and watermark state;
//   id, created_ms, featured and the focus fields stay), and answers the
//   stored Shot. relPath and thumbRelPath are first made case-relative
//   (normalize_shot_rel_path) when a case directory is recorded; a thumbnail
//   path that becomes empty is stored as NULL; voiceRelPath is stored as sent.
//   Failures: "DB.SAVE_FAILED" with the database's text (no case open, a
//   missing timeSecs, an unknown fileId), or "DB.TIMEOUT" / "DB.TASK_PANIC".
//   An unreadable shot is refused with the channel's invalid-arguments text
//   before anything happens.
//   On disk: two lines per call appended to "qorvex-ipc.log" in the private
//   temporary directory (opened without following symbolic links):
//   "[NOW] shot_upsert enter" and "[NOW] shot_upsert exit after Nms ok=BOOL",
//   N counted from the hand-over to the blocking pool; logging failures are
//   ignored.
#pragma once

#include <string>
#include <string_view>

#include "app/dispatcher.h"

namespace vellicor {

inline constexpr const char* kIpcLogName = "qorvex-ipc.log";

// The path in case-relative form: backslashes become "/", a leading "//?/"
// is dropped, and the case directory (its backslashes made "/", trailing
// slashes removed, one "/" appended) is cut off the front when the path
// begins with it, byte for byte; a path outside the case stays absolute.
std::string normalize_shot_rel_path(std::string_view path, std::string_view case_dir);

void register_shot_upsert(CommandRegistry& registry);

}  // namespace vellicor
