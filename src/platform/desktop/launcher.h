// Opening items with the system: a file or folder in its default
// application, a web or mail link in the browser or mail program, and an
// item revealed in the file manager. Every operation only starts the
// program and never waits for it; it fails only when nothing could be
// started. No shell is involved anywhere.
#pragma once

#include <filesystem>
#include <string>

#include "app/result.h"

namespace vellicor {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Opens the local path (as a file:// URI) with its default application.
  virtual Result<void, std::string> open_path(const std::filesystem::path& path) = 0;
  // Opens a URI (http, https, mailto) with its default handler.
  virtual Result<void, std::string> open_uri(const std::string& uri) = 0;
  // Shows the item selected in the file manager.
  virtual Result<void, std::string> reveal(const std::filesystem::path& path) = 0;
};

// The GIO implementation: g_app_info_launch_default_for_uri, falling back to
// "xdg-open URI" started directly; revealing asks the session bus's
// org.freedesktop.FileManager1.ShowItems (sent without waiting, when a file
// manager owns or can be started for that name) and falls back to opening the
// item's folder.
Launcher& system_launcher();

}  // namespace vellicor
