// The application's window icon: the 32-pixel PNG rendered at build time from
// packaging/icons/vellicor.svg and compiled in, and its decoding into the
// image that every window of the application shows.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string_view>

namespace vellicor {

// The PNG bytes of the 32 x 32 icon (a generated source defines it).
std::string_view window_icon_png();

// The icon as a 32 x 32 RGBA image that the caller owns (g_object_unref), or
// nullptr when the bytes cannot be decoded; the windows then keep the
// desktop's default icon.
GdkPixbuf* decode_window_icon();

}  // namespace vellicor
