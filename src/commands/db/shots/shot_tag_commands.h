// The commands that attach dictionary tags to shots
// (db/repo/shots/shot_tag_repo.h holds the primary-tag rules). The four
// writers answer the AppError that map_repo_error makes of their failure:
// "TAG.NOT_FOUND" / "TAG.PRIMARY_INVALID" with their message, otherwise
// "DB.SAVE_FAILED" with the whole text (a missing shot arrives as
// "SHOT.NOT_FOUND|截图不存在：ID" in the detail). A failed writer changes no link.
//
// shot_tags_set {shot_id, tag_ids, primary_tag_id?}: the shot's ShotTagSet.
// shot_tags_primary {shot_id, tag_id}: the shot's ShotTagSet.
// shot_tags_apply {shot_ids, add_tag_ids, remove_tag_ids}:
//   {added, removed, skipped, repinned}.
// shot_tags_clear {shot_ids}: {cleared, repinned} (repinned always 0).
// shot_tags_map {project_ids}: {links: [ShotTagSet]} of the projects' shots
//   (all projects for an empty list); "DB.READ_FAILED".
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_tag_commands(CommandRegistry& registry);

}  // namespace vellicor
