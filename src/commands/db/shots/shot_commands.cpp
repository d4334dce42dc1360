/*
 * Passes one registry to the eight groups of shot commands. The groups exchange nothing here, and
 * a further group becomes reachable through register_shot_commands only once its own register call
 * is added to this list.
 */
#include "commands/db/shots/shot_commands.h"

#include "commands/db/shots/image_set_commands.h"
#include "commands/db/shots/shot_annotation_commands.h"
#include "commands/db/shots/shot_field_commands.h"
#include "commands/db/shots/shot_list_commands.h"
#include "commands/db/shots/shot_note_commands.h"
#include "commands/db/shots/shot_tag_commands.h"
#include "commands/db/shots/shot_upsert.h"
#include "commands/db/shots/tag_commands.h"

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
