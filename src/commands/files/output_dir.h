// The remembered output folder of the toolbox: "last-output-dir.json" in the
// application-data directory (the bare name, relative to the working
// folder, when that directory is unknown), holding the trimmed folder path
// as plain UTF-8 text despite its name. It is replaced whole (replace_file),
// never truncated in place, and read only when it is a regular file.
//
//   default_output_dir {} -> the remembered folder while it still is a
//     folder, else the Documents folder, else home; DIR.NO_DOCUMENTS_DIR
//     when there is none of them. A damaged file is never reported.
//   set_last_output_dir {path} -> null: writes the trimmed path unchecked;
//     DIR.CREATE_FAILED {"path": parent}, FILE.WRITE_FAILED {"path": file}.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/result.h"

namespace vellicor {

std::filesystem::path last_output_dir_path(const std::optional<std::filesystem::path>& app_data);

// The folder to propose; documents and home are what the platform reports.
Result<std::string> default_output_dir(const std::optional<std::filesystem::path>& app_data,
                                       const std::optional<std::filesystem::path>& documents,
                                       const std::optional<std::filesystem::path>& home);
Status set_last_output_dir(const std::optional<std::filesystem::path>& app_data, const std::string& path);

}  // namespace vellicor
