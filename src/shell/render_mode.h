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

// True when the engine draws with its CPU renderer
// (WEBKIT_SKIA_ENABLE_CPU_RENDERING=1). The shell then turns the 2-D
// canvases' acceleration off too: left on, the canvases still went through
// the software rasterizer, which took more than half of the page process's
// time when a book's pictures were rendered for print.
bool cpu_rendering_in_force();

}  // namespace vellicor
