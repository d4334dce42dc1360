// Registers every shot, tag, caption, note and annotation command; each
// group's header lists its commands, errors and effects on disk:
// shot_upsert.h, shot_list_commands.h, tag_commands.h, shot_tag_commands.h,
// shot_note_commands.h, shot_annotation_commands.h, shot_field_commands.h,
// image_set_commands.h.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_commands(CommandRegistry& registry);

}  // namespace vellicor
