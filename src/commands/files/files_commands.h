// Registration of the file commands (see the module headers for each
// command's contract: docx_stream.h, case_writes.h, case_copies.h,
// shell_commands.h, file_commands.h, dir_listings.h, output_dir.h,
// history_files.h, generated_files.h).
#pragma once

#include "app/dispatcher.h"
#include "platform/desktop/launcher.h"
#include "platform/desktop/trash.h"

namespace vellicor {

// The desktop services the commands hand items to; tests pass stand-ins.
struct FileServices {
  Launcher* launcher = nullptr;
  Trash* trash = nullptr;
};

FileServices system_file_services();

void register_files_commands(CommandRegistry& registry, FileServices services = system_file_services());

}  // namespace vellicor
