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
//
// GDK's OpenGL and the engine's DMA-BUF renderer stay on in this mode. With
// GDK_GL=disable (alone, or with WEBKIT_DISABLE_DMABUF_RENDERER=1) the window
// came up 45-100 ms sooner, but the view then presents without OpenGL, and
// after a click in the shot viewer it kept showing the previous frame (the
// page had already changed) until the next input event from the X server;
// the DMA-BUF renderer turned off alone held up the same click.
// Loading Mesa's rasterizer on a thread of its own at start did not help
// either: the thread holds the dynamic loader's lock, and the toolkit's start
// waited for it.
void prefer_cpu_rendering_without_gpu(const std::filesystem::path& dri_dir = "/dev/dri");

// True when the engine draws with its CPU renderer
// (WEBKIT_SKIA_ENABLE_CPU_RENDERING=1). The shell then turns the 2-D
// canvases' acceleration off too: left on, the canvases still went through
// the software rasterizer, which took more than half of the page process's
// time when a book's pictures were rendered for print.
bool cpu_rendering_in_force();

}  // namespace vellicor
