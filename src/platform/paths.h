// The directories of the program on Linux.
//
// - application data: $XDG_DATA_HOME/com.vellicor.tool.v2 (default
//   ~/.local/share/...), created on demand by its users;
// - application cache: $XDG_CACHE_HOME/com.vellicor.tool.v2;
// - the private temporary directory: $XDG_RUNTIME_DIR/vellicor, else
//   /tmp/vellicor-<uid>; created 0700 and checked with lstat to be a real
//   directory owned by this user (a foreign or symlinked one is refused);
// - home: $HOME, else the password database;
// - documents: the XDG documents directory, else home.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/result.h"

namespace vellicor {

inline constexpr const char* kBundleId = "com.vellicor.tool.v2";

std::optional<std::filesystem::path> home_dir();
std::optional<std::filesystem::path> app_data_dir();
std::optional<std::filesystem::path> app_cache_dir();
std::optional<std::filesystem::path> documents_dir();

// Creates (when missing) and checks the private temporary directory. Fails
// with SYS.OPEN_FAILED when it exists but is not ours.
Result<std::filesystem::path> private_temp_dir();

// All of the above; the temporary directory falls back to a fresh
// mkdtemp directory when the usual one is refused.
AppPaths resolve_app_paths();

}  // namespace vellicor
