// The compiled-in window icon decodes as the 32 x 32 RGBA image the windows
// show: the rounded tile leaves its corners transparent and its middle opaque.
#include <gtest/gtest.h>

#include "shell/window_icon.h"

namespace vellicor {
namespace {

guchar alpha_at(GdkPixbuf* image, int x, int y) {
  const guchar* row = gdk_pixbuf_get_pixels(image) + y * gdk_pixbuf_get_rowstride(image);
  return row[x * gdk_pixbuf_get_n_channels(image) + 3];
}

TEST(WindowIcon, DecodesAs32By32Rgba) {
  ASSERT_EQ(window_icon_png().substr(1, 3), "PNG");
  GdkPixbuf* icon = decode_window_icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(icon), 32);
  EXPECT_EQ(gdk_pixbuf_get_height(icon), 32);
  EXPECT_EQ(gdk_pixbuf_get_n_channels(icon), 4);
  EXPECT_TRUE(gdk_pixbuf_get_has_alpha(icon));
  EXPECT_EQ(alpha_at(icon, 0, 0), 0);
  EXPECT_EQ(alpha_at(icon, 31, 31), 0);
  EXPECT_EQ(alpha_at(icon, 16, 16), 255);
  g_object_unref(icon);
}

}  // namespace
}  // namespace vellicor
