/*
 * Fills one CommandRegistry by handing the same reference to the register function of each command
 * module in turn; the registry belongs to the caller, and nothing is kept here between calls.
 */
#include "app/dispatcher.h"
#include "commands/db/case_admin/case_admin_commands.h"
#include "commands/db/case/case_commands.h"
#include "commands/db/shots/shot_commands.h"
#include "commands/db/shot_media/shot_media_commands.h"
#include "commands/db/video/video_record_commands.h"
#include "commands/compress/compress_commands.h"
#include "commands/dedup/dedup_commands.h"
#include "commands/docx/docx_commands.h"
#include "commands/files/files_commands.h"
#include "commands/screenshot/screenshot_commands.h"
#include "commands/video/video_commands.h"
#include "diagnostics/diagnostics_commands.h"
#include "scoped_readonly/readonly_commands.h"
#include "stream/stream_commands.h"

namespace vellicor {

// Each module that owns commands exposes one register function; they are
// called here, once, at start-up.
void register_all_commands(CommandRegistry& registry) {
  // The calls stand in alphabetical order. A new module needs both its include and its call: with
  // the include alone the program still builds, but the module's commands never reach the registry
  // through this function.
  register_case_admin_commands(registry);
  register_case_commands(registry);
  register_compress_commands(registry);
  register_dedup_commands(registry);
  register_diagnostics_commands(registry);
  register_docx_commands(registry);
  register_files_commands(registry);
  register_scoped_readonly_commands(registry);
  register_screenshot_commands(registry);
  register_shot_commands(registry);
  register_shot_media_commands(registry);
  register_stream_commands(registry);
  register_video_commands(registry);
  register_video_record_commands(registry);
}

}  // namespace vellicor
