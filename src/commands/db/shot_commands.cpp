/*
 * Registers the shot, tag and image set commands by passing one registry through the register
 * function of each group in turn. No command is defined here, so a group whose call is dropped is
 * no longer registered by this function.
 */
#include "commands/db/shot_commands.h"

#include "commands/db/image_set_commands.h"
#include "commands/db/shot_annotation_commands.h"
#include "commands/db/shot_field_commands.h"
#include "commands/db/shot_list_commands.h"
#include "commands/db/shot_note_commands.h"
#include "commands/db/shot_tag_commands.h"
#include "commands/db/shot_upsert.h"
#include "commands/db/tag_commands.h"

namespace vellicor {

void register_shot_commands(CommandRegistry& registry) {
  register_shot_upsert(registry);
  register_shot_list_commands(registry);
  register_tag_commands(registry);
  register_shot_tag_commands(registry);
  register_shot_note_commands(registry);
  register_shot_annotation_commands(registry);
  register_shot_field_commands(registry);
  register_image_set_commands(registry);
}

}  // namespace vellicor
