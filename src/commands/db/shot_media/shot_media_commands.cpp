/*
 * Gathers the command groups for shot image files and the viewer window behind one call, handing
 * the same registry to each group's register function; the commands themselves live with their
 * groups.
 */
#include "commands/db/shot_media/shot_media_commands.h"

#include "commands/db/shot_media/shot_meta_commands.h"
#include "commands/db/shot_media/shot_preview_commands.h"
#include "commands/db/shot_media/shot_reconcile_commands.h"
#include "commands/db/shot_media/shot_thumb_commands.h"
#include "commands/db/shot_media/viewer_commands.h"

namespace vellicor {

void register_shot_media_commands(CommandRegistry& registry) {
  register_shot_meta_commands(registry);
  register_shot_preview_commands(registry);
  register_viewer_commands(registry);
  register_shot_reconcile_commands(registry);
  register_shot_thumb_commands(registry);
}

}  // namespace vellicor
