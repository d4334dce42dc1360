// The fixed description of the program that the shell needs before it opens
// a window: identity, the main window and the embedded page files. Built once
// at start-up, before the application runs.
#pragma once

#include <span>
#include <string>

#include "app/result.h"
#include "shell/embedded_assets.h"

namespace vellicor {

struct WindowSpec {
  std::string label;
  std::string address;  // relative to app://localhost/
  std::string title;
  int width = 0;        // logical pixels; 0 = the shell's default
  int height = 0;
  int min_width = 0;    // 0 = no minimum
  int min_height = 0;
};

struct ShellConfig {
  std::string product_name;  // "Vellicor"
  std::string identifier;    // "com.vellicor.tool.v2"
  std::string version;       // "2.1.3"
  WindowSpec main_window;    // "main", index.html, 1280x820, at least 900x600
  std::span<const EmbeddedAsset> assets;
};

// The configuration over an asset table. Fails with "APP.STATE_ERROR" when
// the table has no "/index.html".
Result<ShellConfig> build_shell_config(std::span<const EmbeddedAsset> assets);

// The default size of a window created without one (the viewer).
inline constexpr int kDefaultWindowWidth = 800;
inline constexpr int kDefaultWindowHeight = 600;

}  // namespace vellicor
