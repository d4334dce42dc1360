// The fixed description of the program that the shell needs before it opens
// a window: identity, the main window and the embedded page files. Built once
// at start-up, before the application runs.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/result.h"
#include "shell/embedded_assets.h"

namespace vellicor {

struct WindowSpec {
  std::string label;
  std::string address;  // relative to app://localhost/
  std::string title;
  int width = 0;  // logical pixels; 0 = the shell's default
  int height = 0;
  int min_width = 0;  // 0 = no minimum
  int min_height = 0;
  // The page draws the window's only title bar: the window has client-side
  // decorations (edges, shadow) under an empty native title bar.
  bool page_title_bar = false;
};

struct ShellConfig {
  std::string product_name;  // "Vellicor"
  std::string identifier;    // "com.vellicor.tool.v2"
  std::string version;       // "2.1.3"
  WindowSpec main_window;    // "main", index.html, 1280x820, at least 900x600, page title bar
  std::span<const EmbeddedAsset> assets;
  // The policy hashes of the inline scripts of each HTML page, by asset path.
  std::map<std::string, std::vector<std::string>, std::less<>> page_script_hashes;
  // The origin of the support service's address, empty when none is set.
  std::string support_origin;
};

// The configuration over an asset table and the support service's address
// (the build setting VITE_SUPPORT_BASE, empty when not set). Fails with
// "APP.STATE_ERROR" when the table has no "/index.html".
Result<ShellConfig> build_shell_config(std::span<const EmbeddedAsset> assets, std::string_view support_base);

// The default size of a window created without one (the viewer).
inline constexpr int kDefaultWindowWidth = 800;
inline constexpr int kDefaultWindowHeight = 600;

}  // namespace vellicor
