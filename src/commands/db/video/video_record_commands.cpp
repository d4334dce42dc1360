/*
 * Calls the register function of each group of video commands; a new group becomes reachable here
 * once its call is added.
 */
#include "commands/db/video/video_record_commands.h"

namespace vellicor {

void register_video_record_commands(CommandRegistry& registry) {
  register_video_save_commands(registry);
  register_video_attribute_commands(registry);
  register_video_file_commands(registry);
  register_video_shot_rename_commands(registry);
  register_video_mark_commands(registry);
  register_case_video_list_commands(registry);
}

}  // namespace vellicor
