// The case administration commands besides opening, closing and the profile
// (case_commands.h): projects, case notes, watermarks, document drafts, case
// folders by path and archiving. Each group's header states its commands.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

// Registers the commands of project_commands.h, note_commands.h,
// watermark_commands.h, doc_draft_commands.h, case_folder_commands.h and
// case_archive_commands.h.
void register_case_admin_commands(CommandRegistry& registry);

}  // namespace vellicor
