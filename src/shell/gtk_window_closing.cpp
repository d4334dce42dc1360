// Closing GtkShell's windows: the page finishes its close work first (for
// at most kCloseFlushLimit), the label is free from the start, and the
// application ends with the main window.
#include "shell/gtk_shell.h"
#include "shell/gtk_shell_window.h"

namespace vellicor {
namespace {

// Run as the body of an async function: the page's own close work, awaited.
constexpr const char* kBeforeCloseScript =
    "if (typeof window.__vellicorBeforeClose === 'function') await window.__vellicorBeforeClose();";

}  // namespace

// The page's own window.close() and a closing by the automation driver.
void GtkShell::on_view_close(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

// The content manager may outlive the view for a moment; its handlers must
// not reach the freed window record.
void GtkShell::on_window_destroy(GtkWidget*, gpointer window) {
  auto* w = static_cast<Window*>(window);
  g_signal_handlers_disconnect_by_data(w->content, w);
  g_signal_handlers_disconnect_by_data(w->view, w);
  GtkShell* shell = w->shell;
  auto it = shell->windows_.find(w->label);
  if (it != shell->windows_.end() && it->second == w) shell->windows_.erase(it);
  shell->closing_.erase(w->id);
  bool main_gone = w->label == "main";
  delete w;
  // However the main window went, the application ends with it.
  if (main_gone) shell->close_all_for_exit();
}

gboolean GtkShell::on_delete_event(GtkWidget*, GdkEvent*, gpointer window) {
  auto* w = static_cast<Window*>(window);
  if (w->label == "main") w->shell->close_all_for_exit();
  else w->shell->begin_close(w);
  return TRUE;
}

void GtkShell::close_all_for_exit() {
  quitting_ = true;
  std::vector<Window*> open;
  for (const auto& [label, w] : windows_) open.push_back(w);
  for (Window* w : open) begin_close(w);
}

// A window whose page finishes its close work: whichever of the page's
// answer and the time limit comes first destroys the window (unless it is
// gone already); the record goes with the second, or with the first when
// that removes the timer.
struct GtkShell::CloseJob {
  GtkShell* shell;
  std::uint64_t window_id;
  guint timer = 0;
  int refs = 2;
};

void GtkShell::release_close_job(CloseJob* job) {
  auto it = job->shell->closing_.find(job->window_id);
  if (it != job->shell->closing_.end()) {
    GtkWidget* widget = GTK_WIDGET(it->second->window);
    job->shell->closing_.erase(it);
    gtk_widget_destroy(widget);
  }
  if (--job->refs == 0) delete job;
}

gboolean GtkShell::on_close_flush_timeout(gpointer data) {
  auto* job = static_cast<CloseJob*>(data);
  job->timer = 0;
  release_close_job(job);
  return G_SOURCE_REMOVE;
}

void GtkShell::on_close_flushed(GObject* view, GAsyncResult* result, gpointer data) {
  auto* job = static_cast<CloseJob*>(data);
  if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, nullptr))
    g_object_unref(value);
  if (job->timer) {
    g_source_remove(job->timer);
    job->timer = 0;
    --job->refs;
  }
  release_close_job(job);
}

// Frees the window's label, asks its page to finish and destroys the
// window when the page answers or the time limit passes.
void GtkShell::begin_close(Window* w) {
  if (w->closing) return;
  w->closing = true;
  auto it = windows_.find(w->label);
  if (it != windows_.end() && it->second == w) windows_.erase(it);
  closing_[w->id] = w;
  auto* job = new CloseJob{this, w->id};
  job->timer = g_timeout_add(static_cast<guint>(kCloseFlushLimit.count()), on_close_flush_timeout, job);
  webkit_web_view_call_async_javascript_function(w->view, kBeforeCloseScript, -1, nullptr, nullptr, nullptr, nullptr,
                                                 on_close_flushed, job);
}

}  // namespace vellicor
