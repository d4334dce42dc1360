/*
 * Feeds the compiled-in PNG through a pixbuf loader and hands out an image that outlives it.
 */
#include "shell/window_icon.h"

namespace vellicor {

GdkPixbuf* decode_window_icon() {
  std::string_view png = window_icon_png();
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return nullptr;
  bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr);
  // Close comes first in the expression so that it runs even after a failed write.
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbuf* image = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  GdkPixbuf* icon = nullptr;
  // The loader owns its image, so a reference or a copy is taken before the loader goes.
  if (image)
    icon =
        gdk_pixbuf_get_has_alpha(image) ? GDK_PIXBUF(g_object_ref(image)) : gdk_pixbuf_add_alpha(image, FALSE, 0, 0, 0);
  g_object_unref(loader);
  return icon;
}

}  // namespace vellicor
