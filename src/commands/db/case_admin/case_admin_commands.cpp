/*
 * Fills one registry by handing it to the register function of each command group in turn. The
 * groups do not call one another here, and one whose call is dropped is no longer registered by
 * this function.
 */
#include "commands/db/case_admin/case_admin_commands.h"

#include "commands/db/case_admin/case_archive_commands.h"
#include "commands/db/case_admin/case_folder_commands.h"
#include "commands/db/case_admin/doc_draft_commands.h"
#include "commands/db/case_admin/note_commands.h"
#include "commands/db/case_admin/project_commands.h"
#include "commands/db/case_admin/watermark_commands.h"

namespace vellicor {

void register_case_admin_commands(CommandRegistry& registry) {
  register_project_commands(registry);
  register_note_commands(registry);
  register_watermark_commands(registry);
  register_doc_draft_commands(registry);
  register_case_folder_commands(registry);
  register_case_archive_commands(registry);
}

}  // namespace vellicor
