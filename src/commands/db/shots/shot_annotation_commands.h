// The annotation commands (db/repo/shots/annotation_repo.h holds the
// cleaning rules and the 256 KiB limit).
//
// shot_annotation_save {shot_id, items}: cleans and stores the shot's list
//   and answers the stored ShotAnnotation {shotId, v, items, updatedMs};
//   failures are "DB.SAVE_FAILED" with the whole text as detail
//   ("SHOT.NOT_FOUND|截图不存在：ID", "ANNOTATION.TOO_LARGE|标注数据 N KB，超过
//   256 KB 上限", the database's text); nothing is stored then.
// shot_annotation_get {shot_id}: the ShotAnnotation (v 1, empty items and
//   updatedMs 0 when there is none); "DB.READ_FAILED".
// shot_annotations_all {project_id}: [{shotId, items}] of the project's
//   annotated shots; "DB.READ_FAILED".
// shot_annotated_ids {project_id}: their shot ids; "DB.READ_FAILED".
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_annotation_commands(CommandRegistry& registry);

}  // namespace vellicor
