/*
 * Looks for a render node and keeps the resulting choice in an environment variable, which is set
 * by one function and read back by another.
 */
#include "shell/render_mode.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace vellicor {

bool has_render_node(const std::filesystem::path& dri_dir) {
  // With an error code in place of exceptions, a missing or unreadable directory ends the loop and
  // counts as having no render node.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dri_dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with("renderD")) return true;
  return false;
}

void prefer_cpu_rendering_without_gpu(const std::filesystem::path& dri_dir) {
  if (!has_render_node(dri_dir)) setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
}

bool cpu_rendering_in_force() {
  const char* value = getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
  // A value set beforehand is kept, so the variable may hold something else; exactly "1" counts.
  return value && std::string_view(value) == "1";
}

}  // namespace vellicor
