// Moving items to the user's Trash (the freedesktop Trash that file managers
// show, with a ".trashinfo" record so the item can be put back).
#pragma once

#include <filesystem>
#include <string>

#include "app/result.h"

namespace vellicor {

class Trash {
 public:
  virtual ~Trash() = default;
  // Moves the item at an absolute path to the Trash and waits for the
  // result; the failure is the system's description of what went wrong.
  virtual Result<void, std::string> move_to_trash(const std::filesystem::path& path) = 0;
};

// The GIO implementation (g_file_trash): the home Trash under
// $XDG_DATA_HOME/Trash for items on the home file system, the volume's own
// .Trash-<uid> elsewhere.
Trash& system_trash();

}  // namespace vellicor
