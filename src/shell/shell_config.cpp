/*
 * Builds the start-up description of the program, refusing an asset table that lacks the start
 * page before anything is filled in.
 */
#include "shell/shell_config.h"

#include "platform/paths.h"
#include "shell/content_policy.h"
#include "shell/shell_bridge.h"

namespace vellicor {

Result<ShellConfig> build_shell_config(std::span<const EmbeddedAsset> assets, std::string_view support_base) {
  if (!find_embedded_asset(assets, "/index.html"))
    return app_error_new("APP.STATE_ERROR", "embedded page has no /index.html");
  ShellConfig config;
  config.product_name = kAppName;
  config.identifier = kBundleId;
  config.version = kAppVersion;
  config.main_window = WindowSpec{"main", "index.html", kAppName, 1280, 820, 900, 600, true};
  // Only a view is stored, so the asset table must outlive the config.
  config.assets = assets;
  // The suffix test is case-sensitive: a page named "/a.HTML" would get no hash entry.
  for (const EmbeddedAsset& asset : assets)
    if (asset.path.ends_with(".html")) config.page_script_hashes.emplace(asset.path, inline_script_hashes(asset.bytes));
  config.support_origin = web_origin(support_base);
  return config;
}

}  // namespace vellicor
