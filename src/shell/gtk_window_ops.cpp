// GtkShell's window operations for the commands (WindowHost): opening,
// closing, focusing, sizing, zoom and the desktop's folders.
#include "platform/paths.h"
#include "shell/gtk_shell.h"
#include "shell/gtk_shell_window.h"
#include "shell/main_thread.h"

namespace vellicor {

// The answer is needed by the caller, so this waits for the main loop. Called on the main thread
// itself, the lookup runs at once and the wait cannot block.
bool GtkShell::has_window(const std::string& label) {
  return run_on_main_and_wait<bool>([this, label] { return find(label) != nullptr; });
}

void GtkShell::close_window(const std::string& label) {
  // The label is captured by value: the closure may run from the main loop after this call has
  // returned and the caller's string is gone.
  run_on_main([this, label] {
    // gtk_window_close asks through a delete event instead of destroying the window, which leaves
    // room for the page's close work.
    if (Window* w = find(label)) gtk_window_close(w->window);
  });
}

void GtkShell::focus_window(const std::string& label) {
  run_on_main([this, label] {
    if (Window* w = find(label)) gtk_window_present(w->window);
  });
}

Status GtkShell::create_window(const std::string& label, const std::string& address, const std::string& title) {
  return run_on_main_and_wait<Status>([this, label, address, title]() -> Status {
    // Only success or the error goes back to the waiting caller; the opened window itself is not
    // returned.
    auto opened = open_window(WindowSpec{label, address, title, 0, 0, 0, 0});
    if (!opened.ok()) return opened.error();
    return {};
  });
}

// From here on the window operations touch GTK directly, without run_on_main, so they must be
// called on the main thread.
void GtkShell::minimize_window(const std::string& label) {
  if (Window* w = find(label)) gtk_window_iconify(w->window);
}

void GtkShell::toggle_maximize_window(const std::string& label) {
  Window* w = find(label);
  if (!w) return;
  if (gtk_window_is_maximized(w->window)) gtk_window_unmaximize(w->window);
  else gtk_window_maximize(w->window);
}

// Starts a window move from the pointer's current position, as the title bar
// of the page asks on a mouse press.
void GtkShell::start_dragging_window(const std::string& label) {
  Window* w = find(label);
  if (!w) return;
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(w->window)));
  // A display may have no default seat, and a seat may have no pointer; without one there is no
  // position to start from and the request is dropped.
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return;
  gint x = 0, y = 0;
  // The position is in root-window coordinates, which gtk_window_begin_move_drag expects.
  gdk_device_get_position(pointer, nullptr, &x, &y);
  // Button 1 is the primary button. When no GTK event is being handled, the time is
  // GDK_CURRENT_TIME.
  gtk_window_begin_move_drag(w->window, 1, x, y, gtk_get_current_event_time());
}

bool GtkShell::query_window(const std::string& label, WindowQuery query) {
  Window* w = find(label);
  if (!w) return false;
  switch (query) {
    case WindowQuery::Maximized:
      return gtk_window_is_maximized(w->window);
    case WindowQuery::Focused:
      return gtk_window_is_active(w->window);
    case WindowQuery::Fullscreen: {
      // The GdkWindow exists only once the widget is realized; before that the window counts as
      // not fullscreen.
      GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w->window));
      return gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN);
    }
  }
  return false;
}

// The factor goes to the view unchecked; handle_shell_message turns away zero, negative and
// non-finite values beforehand.
bool GtkShell::set_zoom(const std::string& label, double scale) {
  Window* w = find(label);
  if (!w) return false;
  webkit_web_view_set_zoom_level(w->view, scale);
  return true;
}

std::optional<std::string> GtkShell::documents_dir() {
  // The namespace must be spelled out: the bare name would find this member function and not the
  // free one.
  auto dir = vellicor::documents_dir();
  if (!dir) return std::nullopt;
  return dir->string();
}

std::optional<std::string> GtkShell::home_dir() {
  auto dir = vellicor::home_dir();
  if (!dir) return std::nullopt;
  return dir->string();
}

}  // namespace vellicor
