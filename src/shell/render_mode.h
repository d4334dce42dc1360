// The web engine's rendering mode on machines without a graphics device.
#pragma once

#include <filesystem>

namespace vellicor {

// True when `dri_dir` (normally /dev/dri) holds a GPU render node
// ("renderD…").
bool has_render_node(const std::filesystem::path& dri_dir);

// Without a render node the web engine's GPU rendering runs on Mesa's
// software rasterizer, whose threads crashed the page's process under load;
// the engine then draws with its CPU renderer instead. Sets
// WEBKIT_SKIA_ENABLE_CPU_RENDERING=1 unless the user set it. Call before any
// thread starts (it changes the environment).
void prefer_cpu_rendering_without_gpu(const std::filesystem::path& dri_dir = "/dev/dri");

}  // namespace vellicor
