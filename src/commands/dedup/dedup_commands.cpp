/*
 * Binds the duplicate-image commands to the functions that do the work, passing the folder
 * analysis its event sink, cancel token, decode limits and the runtime's blocking pool.
 */
#include "commands/dedup/dedup_commands.h"

#include "commands/dedup/folder_analysis.h"
#include "commands/dedup/image_comparison.h"
#include "platform/machine.h"

namespace vellicor {

void register_dedup_commands(CommandRegistry& registry) {
  registry.add("analyze_dir", [](CommandCall& call) {
    return Reply::from(analyze_folder(call.str("dir"), *call.ctx().events, call.cancel_token(), decode_limits(),
                                      call.ctx().runtime->blocking()));
  });

  registry.add("cancel_analyze", [](CommandCall& call) {
    // The text must equal the name analyze_dir is registered under. The answer is null whatever
    // the cancel call finds.
    call.ctx().cancels.cancel("analyze_dir");
    return Reply::ok(nullptr);
  });

  registry.add("compare_images",
               [](CommandCall& call) { return Reply::from(compare_images(call.str("a"), call.str("b"))); });

  registry.add("dedup_check_new",
               [](CommandCall& call) { return Reply::from(dedup_check_new(call.str("dir"), call.str("new_path"))); });
}

}  // namespace vellicor
