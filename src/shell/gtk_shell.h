// GtkShell: the application's windows on GTK 3 and WebKitGTK.
//
// - One GtkApplication ("com.vellicor.tool.v2", D-Bus unique): the first
//   process runs the windows; a second start activates the first, which
//   presents the window "main" (when it exists), and then exits with 0.
// - One web context with a persistent website data manager under the
//   application-data directory, so all windows share local storage; the page
//   comes from the embedded assets over app://localhost/ and local files over
//   asset://localhost/ (both registered secure and CORS-enabled).
// - The bridge's channels "invoke" and "shell" (shell_bridge.h) are POST
//   requests to app://localhost/__bridge/<channel>; each call is known by
//   the window of the web view that sent it. Replies go back on the main
//   loop.
// - Every app:// response carries the content security policy of
//   content_policy.h, with the media server's origin once set_media_origin
//   has named it.
// - The main window's only title bar is the page's: the window is
//   client-side decorated (resize edges and shadow stay) under an empty,
//   hidden native title bar; the page drags it with window.startDragging.
// - Closing a window (its close button, window.close, close_window) first
//   lets its page finish pending work: window.__vellicorBeforeClose() is
//   awaited, for at most kCloseFlushLimit, then the window goes. The label
//   is free from the moment the close starts, and the closing page's shell
//   operations are refused. Closing the main window closes every window
//   this way and ends the application; so does the main window going any
//   other way (the page's own window.close(), the automation driver, which
//   destroy a window at once). No window opens after that.
// - The web context's preferred languages are the desktop's
//   (system_languages.h), so navigator.language follows LANGUAGE, LC_ALL,
//   LC_MESSAGES and LANG.
// - Navigation stays inside app://localhost/; new-window requests are
//   refused; alert and confirm of the page go to the dialog service; a
//   crashed web process is reloaded.
// - Under --automation the context allows WebKitWebDriver, the views are
//   created as controlled by automation, and dialogs are scripted. The
//   driver's session gets the main window; a window the driver opens itself
//   is the viewer window.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/dispatcher.h"
#include "shell/shell_bridge.h"
#include "shell/shell_config.h"
#include "shell/shell_options.h"
#include "shell/window_host.h"

namespace vellicor {

// How long a closing window's page may take to finish its pending work.
inline constexpr std::chrono::milliseconds kCloseFlushLimit{10'000};

class GtkShell : public WindowHost, public ShellHost {
 public:
  // setup runs once in the first process, on the main thread, before the
  // main window opens.
  GtkShell(AppContext& ctx, Dispatcher& dispatcher, ShellConfig config, ShellOptions options,
           std::function<void(GtkShell&)> setup);
  ~GtkShell() override;
  GtkShell(const GtkShell&) = delete;
  GtkShell& operator=(const GtkShell&) = delete;

  // Runs the event loop until the last window closes; answers the exit
  // status (0 also for a second start that handed over).
  int run();

  // Shows an informational message without a parent window; any thread.
  void show_message(const std::string& title, const std::string& message);

  // The media server's origin ("http://127.0.0.1:PORT"), which the content
  // security policy admits; main thread, before the first window opens.
  void set_media_origin(const std::string& origin);

  // WindowHost (any thread).
  bool has_window(const std::string& label) override;
  void close_window(const std::string& label) override;
  void focus_window(const std::string& label) override;
  Status create_window(const std::string& label, const std::string& address, const std::string& title) override;

  // ShellHost (main thread).
  void minimize_window(const std::string& label) override;
  void toggle_maximize_window(const std::string& label) override;
  void start_dragging_window(const std::string& label) override;
  bool query_window(const std::string& label, WindowQuery query) override;
  bool set_zoom(const std::string& label, double scale) override;
  DialogService& dialogs() override { return *dialogs_; }
  std::optional<std::string> documents_dir() override;
  std::optional<std::string> home_dir() override;
  // Calls window.__vellicorEvent(name, payload) in every window, the payload
  // handed over as a function argument (never spliced into script text).
  void emit_event(const std::string& name, const json& payload) override;

  struct Window;

 private:
  static void on_startup(GApplication* app, gpointer self);
  static void on_activate(GApplication* app, gpointer self);
  static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession* session, gpointer self);
  static gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer window);
  static void on_window_destroy(GtkWidget* widget, gpointer window);
  static gboolean on_delete_event(GtkWidget* widget, GdkEvent* event, gpointer window);
  struct CloseJob;
  static void release_close_job(CloseJob* job);
  static gboolean on_close_flush_timeout(gpointer job);
  static void on_close_flushed(GObject* view, GAsyncResult* result, gpointer job);
  static void on_app_scheme(WebKitURISchemeRequest* request, gpointer self);
  static void on_asset_scheme(WebKitURISchemeRequest* request, gpointer unused);
  static void on_view_close(WebKitWebView* view, gpointer window);
  void on_bridge_request(WebKitURISchemeRequest* request, std::string_view channel);
  Window* window_of_view(WebKitWebView* view);

  void deliver_event(const std::string& name, const std::string& payload_json);
  void create_web_context();
  Result<Window*> open_window(const WindowSpec& spec);
  Window* find(const std::string& label);
  void on_second_instance();
  void begin_close(Window* w);
  void close_all_for_exit();
  const std::string& policy_for(std::string_view asset_path);

  AppContext& ctx_;
  Dispatcher& dispatcher_;
  ShellConfig config_;
  ShellOptions options_;
  std::function<void(GtkShell&)> setup_;
  GtkApplication* app_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  std::unique_ptr<DialogService> dialogs_;
  std::map<std::string, Window*> windows_;    // open windows by label
  std::map<std::uint64_t, Window*> closing_;  // windows finishing their page's work, by id
  std::uint64_t last_window_id_ = 0;
  bool quitting_ = false;  // the main window has been closed
  std::string media_origin_;
  std::map<std::string, std::string, std::less<>> policies_;  // by asset path; "" for non-pages
  bool main_opened_ = false;
  bool automation_has_main_ = false;  // the driver's session holds the main window
};

}  // namespace vellicor
