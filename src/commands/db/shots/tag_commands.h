// The tag dictionary commands (db/repo/shots/tag_write_repo.h holds the name
// and shortcut rules). tag_list uses the database frame with
// "DB.READ_FAILED"; the four writers answer the AppError that
// map_repo_error makes of their failure: a "TAG." code with its message, or
// "DB.SAVE_FAILED" with the whole text (no case open, database failures).
//
// tag_list {}: every tag with its shotCount, by sortOrder, then id.
// tag_create {name, name_long?, color?, shortcut?}: the new Tag.
//   TAG.NAME_EMPTY, TAG.NAME_TOO_LONG, TAG.SHORTCUT_TAKEN, TAG.NAME_DUPLICATE.
// tag_update {id, name?, name_long?, color?, shortcut?, sort_order?}: the
//   changed Tag; shortcut 0 removes the shortcut. TAG.NOT_FOUND and the
//   codes of tag_create.
// tag_delete {id}: {unlinked, repinned}; TAG.NOT_FOUND.
// tag_reorder {ids}: the whole dictionary as tag_list answers it.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_tag_commands(CommandRegistry& registry);

}  // namespace vellicor
