/*
 * Passes one registry to five groups of shot media commands in turn, so that a single call from
 * the caller adds them all.
 */
#include "commands/db/shot_media_commands.h"

#include "commands/db/shot_meta_commands.h"
#include "commands/db/shot_preview_commands.h"
#include "commands/db/shot_reconcile_commands.h"
#include "commands/db/shot_thumb_commands.h"
#include "commands/db/viewer_commands.h"

namespace vellicor {

void register_shot_media_commands(CommandRegistry& registry) {
  register_shot_meta_commands(registry);
  register_shot_preview_commands(registry);
  register_viewer_commands(registry);
  register_shot_reconcile_commands(registry);
  register_shot_thumb_commands(registry);
}

}  // namespace vellicor
