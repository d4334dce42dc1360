// The reference of the start benchmark: a bare GTK window holding a WebKit
// web view (the default web context) that loads about:blank. Prints, when the
// load has finished, the milliseconds since this process started (from
// /proc/self/stat, as app_ready_probe does); then quits. Exits 1 when the
// load has not finished within 30 s.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

#include "app_ready/process_clock.h"

namespace {

double started = 0;
bool finished = false;

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED || finished) return;
  finished = true;
  std::printf("process start to about:blank loaded: %.0f ms\n", vellicor::bench::now_since_boot_ms() - started);
  std::fflush(stdout);
  gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
  started = vellicor::bench::process_start_ms();
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 820);
  GtkWidget* view = webkit_web_view_new();
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "about:blank");
  gtk_widget_show_all(window);
  g_timeout_add_seconds(
      30,
      [](gpointer) -> gboolean {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      nullptr);
  gtk_main();
  return finished ? 0 : 1;
}
