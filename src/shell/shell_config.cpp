#include "shell/shell_config.h"

#include "platform/paths.h"
#include "shell/shell_bridge.h"

namespace vellicor {

Result<ShellConfig> build_shell_config(std::span<const EmbeddedAsset> assets) {
  if (!find_embedded_asset(assets, "/index.html"))
    return app_error_new("APP.STATE_ERROR", "embedded page has no /index.html");
  ShellConfig config;
  config.product_name = kAppName;
  config.identifier = kBundleId;
  config.version = kAppVersion;
  config.main_window = WindowSpec{"main", "index.html", kAppName, 1280, 820, 900, 600};
  config.assets = assets;
  return config;
}

}  // namespace vellicor
