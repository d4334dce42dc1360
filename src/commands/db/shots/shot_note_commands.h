// The caption and note commands (db/repo/shots/note_write_repo.h). The three
// readers use the database frame with "DB.READ_FAILED"; the three writers
// answer "DB.SAVE_FAILED" with the whole failure text as detail, coded or
// not (e.g. "NOTE.NOT_FOUND|备注内容不能为空", "SHOT.NOT_FOUND|截图不存在：7").
//
// shot_caption_get {shot_id}: the caption (ShotNote) or null.
// shot_caption_set {shot_id, body}: the stored caption, or null when the
//   trimmed body is empty and the caption was removed.
// shot_note_upsert {note: ShotNoteInput}: the stored note; an unreadable
//   note is refused with the channel's invalid-arguments text.
// shot_note_delete {note_id}: null.
// shot_notes_list {shot_id}: the shot's notes without its caption.
// shot_notes_all {project_id}: [{shotId, kind, purpose, body}] of every
//   caption and note of the project's shots.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_note_commands(CommandRegistry& registry);

}  // namespace vellicor
