/*
 * Runs the GTK application and opens its WebKit windows. Startup comes first: it chooses the
 * dialog service, creates the web context and calls setup; the first activation then opens the
 * main window. open_window builds each window and enters it in windows_, where lookups by label or
 * by view find it. Signal handlers restrict navigation, reload a page whose process ended and,
 * under automation, supply the driver with views.
 */
#include "shell/gtk_shell.h"

#include "shell/gtk_dialogs.h"
#include "shell/gtk_shell_window.h"
#include "shell/render_mode.h"
#include "shell/scripted_dialogs.h"
#include "shell/system_languages.h"
#include "shell/window_icon.h"

namespace vellicor {
namespace {

constexpr const char* kAppOrigin = "app://localhost/";

// A null address is treated as empty and matches no prefix, so it is refused.
bool allowed_navigation(const char* uri) {
  std::string_view u = uri ? uri : "";
  return u.starts_with(kAppOrigin) || u.starts_with("about:") || u.starts_with("blob:") || u.starts_with("data:");
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  // Returning TRUE tells WebKit that the decision has been made here; FALSE, as for response
  // decisions below, leaves it to WebKit's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (allowed_navigation(uri)) webkit_policy_decision_use(decision);
  else webkit_policy_decision_ignore(decision);
  return TRUE;
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
  webkit_web_view_reload(view);
}

}  // namespace

GtkShell::GtkShell(AppContext& ctx, Dispatcher& dispatcher, ShellConfig config, ShellOptions options,
                   std::function<void(GtkShell&)> setup)
    : ctx_(ctx),
      dispatcher_(dispatcher),
      config_(std::move(config)),
      options_(std::move(options)),
      setup_(std::move(setup)) {
  app_ = gtk_application_new(config_.identifier.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  // Both handlers get a plain pointer to this object, so it must stay alive and in place while the
  // application runs.
  g_signal_connect(app_, "startup", G_CALLBACK(on_startup), this);
  g_signal_connect(app_, "activate", G_CALLBACK(on_activate), this);
}

GtkShell::~GtkShell() {
  // The context is created at startup, which a second process that hands over to the first never
  // reaches, so it may be null here.
  if (web_context_) g_object_unref(web_context_);
  g_object_unref(app_);
}

// No command line is passed on, so GApplication simply activates and does not parse options or
// files.
int GtkShell::run() { return g_application_run(G_APPLICATION(app_), 0, nullptr); }

void GtkShell::on_startup(GApplication*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  // Scripted dialogs need both the automation option and a script; with only one of them the GTK
  // dialogs are used.
  if (shell->options_.automation && shell->options_.dialog_script) {
    shell->dialogs_ = std::make_unique<ScriptedDialogs>(*shell->options_.dialog_script);
  } else {
    // The label is resolved each time a dialog is run, so windows opened later are found and a
    // missing one gives no parent.
    shell->dialogs_ = std::make_unique<GtkDialogs>([shell](const std::string& label) -> GtkWindow* {
      Window* w = shell->find(label);
      return w ? w->window : nullptr;
    });
  }
  if (GdkPixbuf* icon = decode_window_icon()) {
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
  }
  shell->create_web_context();
  // Setup comes last so that it finds the dialog service and the web context in place.
  shell->setup_(*shell);
}

void GtkShell::on_activate(GApplication*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  // The first activation opens the main window; later ones, such as those from a second start,
  // only bring it to the front.
  if (shell->main_opened_) return shell->on_second_instance();
  shell->main_opened_ = true;
  (void)shell->open_window(shell->config_.main_window);
}

void GtkShell::on_second_instance() {
  if (Window* main = find("main")) gtk_window_present(main->window);
}

void GtkShell::create_web_context() {
  WebKitWebsiteDataManager* data = nullptr;
  // With application data in "/d" and no cache path, the directories are "/d/webview" and
  // "/d/webview-cache". Without application data, website data is kept in memory only and is gone
  // when the process ends.
  if (ctx_.paths.app_data) {
    std::string base = (*ctx_.paths.app_data / "webview").string();
    std::string cache = ctx_.paths.cache ? (*ctx_.paths.cache / "webview").string() : base + "-cache";
    data = webkit_website_data_manager_new("base-data-directory", base.c_str(), "base-cache-directory", cache.c_str(),
                                           nullptr);
  } else {
    data = webkit_website_data_manager_new_ephemeral();
  }
  web_context_ = webkit_web_context_new_with_website_data_manager(data);
  // The context holds its own reference to the data manager.
  g_object_unref(data);

  std::vector<std::string> languages = language_tags(g_get_language_names());
  if (!languages.empty()) {
    std::vector<const char*> list;
    // The list only points into the strings of languages, which must stay unchanged until the call
    // below; the null marks its end.
    for (const std::string& tag : languages) list.push_back(tag.c_str());
    list.push_back(nullptr);
    webkit_web_context_set_preferred_languages(web_context_, list.data());
  }
  webkit_web_context_register_uri_scheme(web_context_, "app", on_app_scheme, this, nullptr);
  webkit_web_context_register_uri_scheme(web_context_, "asset", on_asset_scheme, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
  for (const char* scheme : {"app", "asset"}) {
    // Secure keeps these schemes from being treated as insecure content, and CORS-enabled lets
    // pages send cross-origin requests to them.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(web_context_, TRUE);
    g_signal_connect(web_context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }
}

void GtkShell::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "vellicor");
  webkit_application_info_set_version(info, 2, 1, 3);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

// WebKitWebDriver asks for a browsing context when its session starts (the
// main window) and for each new window it opens (the viewer window).
WebKitWebView* GtkShell::on_create_web_view(WebKitAutomationSession*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  Window* main = shell->find("main");
  // With the main window open, the driver's first request gets its view and the next one opens the
  // viewer. A further request while the viewer is still open fails on the duplicate label and
  // returns null. If there is no main window, the request opens it.
  if (main && !shell->automation_has_main_) {
    shell->automation_has_main_ = true;
    return main->view;
  }
  const WindowSpec viewer{"viewer", "index.html?view=viewer", "Viewer", 0, 0, 0, 0};
  auto opened = shell->open_window(main ? viewer : shell->config_.main_window);
  if (!opened.ok()) return nullptr;
  shell->automation_has_main_ = true;
  return opened.value()->view;
}

GtkShell::Window* GtkShell::find(const std::string& label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

// Closing windows are searched as well, because their pages can still send requests while they
// finish; find sees open windows only.
GtkShell::Window* GtkShell::window_of_view(WebKitWebView* view) {
  for (const auto& [label, w] : windows_)
    if (w->view == view) return w;
  for (const auto& [id, w] : closing_)
    if (w->view == view) return w;
  return nullptr;
}

Result<GtkShell::Window*> GtkShell::open_window(const WindowSpec& spec) {
  // Both refusals come before anything is created, so there is nothing to undo. A closing window
  // with the same label is not in windows_ and does not block a new one.
  if (find(spec.label))
    return app_error_new("WINDOW.CREATE_FAILED", "a window with label `" + spec.label + "` already exists");
  if (quitting_) return app_error_new("WINDOW.CREATE_FAILED", "the application is closing");
  GtkWidget* widget = gtk_application_window_new(app_);
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_window_set_title(window, spec.title.c_str());
  if (spec.page_title_bar) {
    // A title-bar widget makes the window client-side decorated, so the
    // window manager draws no title bar of its own; left hidden, it takes
    // no room and the page's bar is the only one.
    GtkWidget* empty_bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_no_show_all(empty_bar, TRUE);
    gtk_window_set_titlebar(window, empty_bar);
  }
  // Zero means the default, separately for each side: a width of 0 with a height of 700 gives the
  // default width by 700.
  gtk_window_set_default_size(window, spec.width ? spec.width : kDefaultWindowWidth,
                              spec.height ? spec.height : kDefaultWindowHeight);
  if (spec.min_width || spec.min_height) {
    GdkGeometry hints{};
    hints.min_width = spec.min_width;
    hints.min_height = spec.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Ids count up from 1 and are not reused, unlike labels, so they can tell apart windows that had
  // the same label. The view is filled in below, before the record enters windows_.
  auto* w = new Window{this, ++last_window_id_, spec.label, window, nullptr, content};
  // A second window (the viewer) shares the main window's web process: a new process takes several
  // hundred milliseconds to start, and the shared one has the page's code loaded already. It also
  // takes the main view's automation setting.
  Window* main = spec.label == "main" ? nullptr : find("main");
  // These properties can be set only while the view is being constructed, hence g_object_new. A
  // window other than "main" that finds no main window gets the shared context directly, like the
  // main window itself.
  GObject* view =
      main ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", main->view, "user-content-manager", content,
                                   nullptr))
           : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager", content,
                                   "is-controlled-by-automation", options_.automation ? TRUE : FALSE, nullptr));
  w->view = WEBKIT_WEB_VIEW(view);
  // The view holds its own reference to the content manager.
  g_object_unref(content);
  WebKitSettings* settings = webkit_web_view_get_settings(w->view);
  if (cpu_rendering_in_force()) webkit_settings_set_enable_2d_canvas_acceleration(settings, FALSE);
  if (options_.automation) webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  g_signal_connect(w->view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(w->view, "script-dialog", G_CALLBACK(on_script_dialog), w);
  // This handler receives the GtkWindow, while script-dialog, destroy and delete-event receive the
  // Window record. The pointers are untyped, so each handler's cast has to match what is passed
  // here.
  g_signal_connect(w->view, "close", G_CALLBACK(on_view_close), window);
  g_signal_connect(w->view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
  g_signal_connect(widget, "destroy", G_CALLBACK(on_window_destroy), w);
  g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete_event), w);
  // The container takes over the view's floating reference, so the view belongs to the window from
  // here on.
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(w->view));
  // Entered before the page starts to load, because window_of_view must recognise the view when
  // its requests arrive; a bridge request from an unknown view is refused.
  windows_[spec.label] = w;
  webkit_web_view_load_uri(w->view, (std::string(kAppOrigin) + spec.address).c_str());
  gtk_widget_show_all(widget);
  gtk_window_present(window);
  return w;
}

}  // namespace vellicor
