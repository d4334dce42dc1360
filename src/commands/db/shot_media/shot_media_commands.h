// Registers the commands that work on the image files of shots and the
// viewer window; each group's header lists its commands, errors and effects
// on disk: shot_meta_commands.h (shots_meta, shots_meta_stream),
// shot_preview_commands.h (shots_preview_dims), viewer_commands.h
// (viewer_target, open_viewer_window), shot_reconcile_commands.h
// (shots_reconcile), shot_thumb_commands.h (shots_backfill_thumbs).
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_shot_media_commands(CommandRegistry& registry);

}  // namespace vellicor
