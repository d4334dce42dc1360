// GtkShell: the application's windows on GTK 3 and WebKitGTK.
//
// - One GtkApplication ("com.vellicor.tool.v2", D-Bus unique): the first
//   process runs the windows; a second start activates the first, which
//   presents the window "main" (when it exists), and then exits with 0.
// - One web context with a persistent website data manager under the
//   application-data directory, so all windows share local storage; the page
//   comes from the embedded assets over app://localhost/ and local files over
//   asset://localhost/ (both registered secure and CORS-enabled).
// - Each window has its own user content manager with the script-message
//   handlers "invoke" and "shell" (shell_bridge.h), so every call is known by
//   its window's label. Replies go back on the main loop.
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
  static gboolean on_invoke(WebKitUserContentManager* ucm, JSCValue* value, WebKitScriptMessageReply* reply,
                            gpointer window);
  static gboolean on_shell(WebKitUserContentManager* ucm, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer window);
  static gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer window);
  static void on_window_destroy(GtkWidget* widget, gpointer window);

  void deliver_event(const std::string& name, const std::string& payload_json);
  void create_web_context();
  Result<Window*> open_window(const WindowSpec& spec);
  Window* find(const std::string& label);
  void on_second_instance();

  AppContext& ctx_;
  Dispatcher& dispatcher_;
  ShellConfig config_;
  ShellOptions options_;
  std::function<void(GtkShell&)> setup_;
  GtkApplication* app_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  std::unique_ptr<DialogService> dialogs_;
  std::map<std::string, Window*> windows_;
  bool main_opened_ = false;
  bool automation_has_main_ = false;  // the driver's session holds the main window
};

}  // namespace vellicor
