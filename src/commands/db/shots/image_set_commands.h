// The commands on the shots of image sets (videos of kind "images";
// db/repo/shots/image_set_repo.h). Each reads the open case's directory
// first: with none recorded the detail is "案件目录未记录，请先打开案件". No
// image file on disk is touched.
//
// image_set_create_shots {video_id}: creates a shot for every image of the
//   set that lies inside the case and has none yet; answers the number
//   created. "DB.SAVE_FAILED".
// shot_remove_image_set {rel_path}: true after removing the image-set image
//   of the shot stored under rel_path with its shot (and the set when it was
//   its last image), in one transaction; false, changing nothing, when the
//   path names no shot of an image set. "DB.DELETE_FAILED".
// shot_repair_rel_paths {video_id}: rebuilds the stored paths of an image
//   set's shots from the current location of their images, in one
//   transaction, and answers the number written; 0 for a video that is not
//   an image set. "DB.SAVE_FAILED" (e.g. the UNIQUE message when a new path
//   is another shot's; nothing is written then).
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_image_set_commands(CommandRegistry& registry);

}  // namespace vellicor
