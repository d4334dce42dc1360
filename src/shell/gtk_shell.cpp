#include "shell/gtk_shell.h"

#include <libsoup/soup.h>

#include "platform/paths.h"
#include "shell/content_policy.h"
#include "shell/gtk_dialogs.h"
#include "shell/main_thread.h"
#include "shell/mime_types.h"
#include "shell/scripted_dialogs.h"
#include "shell/system_languages.h"
#include "shell/uri_text.h"
#include "shell/window_icon.h"

namespace vellicor {

struct GtkShell::Window {
  GtkShell* shell;
  std::uint64_t id;
  std::string label;
  GtkWindow* window;
  WebKitWebView* view;
  WebKitUserContentManager* content;  // owned by the view
  bool closing = false;               // its page is finishing; the label is free
};

namespace {

constexpr const char* kAppOrigin = "app://localhost/";
constexpr const char* kEventScript =
    "if (typeof window.__vellicorEvent === 'function') window.__vellicorEvent(name, JSON.parse(payload));";
// Run as the body of an async function: the page's own close work, awaited.
constexpr const char* kBeforeCloseScript =
    "if (typeof window.__vellicorBeforeClose === 'function') await window.__vellicorBeforeClose();";

std::string dump_json(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Answers a URI-scheme request from a stream (taking it over) or with an
// empty 404; a non-empty policy goes along as Content-Security-Policy.
void finish_scheme_request(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length,
                           std::string_view mime, const std::string& policy = {}) {
  bool found = stream != nullptr;
  if (!found) stream = g_memory_input_stream_new();
  std::string type = found ? std::string(mime) : "text/plain";
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, found ? length : 0);
  if (!found) webkit_uri_scheme_response_set_status(response, 404, "Not Found");
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  if (!policy.empty()) soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// A local regular file, streamed; anything else is answered 404.
void on_asset_scheme(WebKitURISchemeRequest* request, gpointer) {
  auto path = asset_file_path(webkit_uri_scheme_request_get_uri(request));
  GInputStream* stream = nullptr;
  gint64 size = 0;
  if (path) {
    GFile* file = g_file_new_for_path(path->c_str());
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_TYPE "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
                                        G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    if (info && g_file_info_get_file_type(info) == G_FILE_TYPE_REGULAR) {
      size = g_file_info_get_size(info);
      stream = G_INPUT_STREAM(g_file_read(file, nullptr, nullptr));
    }
    if (info) g_object_unref(info);
    g_object_unref(file);
  }
  finish_scheme_request(request, stream, size, path ? mime_type_for_path(path->string()) : "");
}

// One pending reply of a script message; released on the main loop when it
// is answered.
struct PendingReply {
  JSCContext* context;
  WebKitScriptMessageReply* reply;
};

Responder make_responder(JSCValue* value, WebKitScriptMessageReply* reply) {
  auto pending = std::make_shared<PendingReply>(
      PendingReply{JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), webkit_script_message_reply_ref(reply)});
  return [pending](Reply r) {
    std::string text = dump_json(r.envelope());
    run_on_main([pending, text = std::move(text)] {
      if (!pending->reply) return;
      // The envelope goes over as its JSON text and the page parses it: handing WebKit a built
      // value makes it copy that value object by object into the page's process, which takes
      // seconds for a reply of a few megabytes, where the text is copied at once.
      JSCValue* answer = jsc_value_new_string(pending->context, text.c_str());
      webkit_script_message_reply_return_value(pending->reply, answer);
      g_object_unref(answer);
      webkit_script_message_reply_unref(pending->reply);
      g_object_unref(pending->context);
      pending->reply = nullptr;
      pending->context = nullptr;
    });
  };
}

std::string message_text(JSCValue* value) {
  gchar* text = jsc_value_to_json(value, 0);
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

bool allowed_navigation(const char* uri) {
  std::string_view u = uri ? uri : "";
  return u.starts_with(kAppOrigin) || u.starts_with("about:") || u.starts_with("blob:") || u.starts_with("data:");
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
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

// The page's own window.close() and a closing by the automation driver.
void on_view_close(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
  webkit_web_view_reload(view);
}

}  // namespace

GtkShell::GtkShell(AppContext& ctx, Dispatcher& dispatcher, ShellConfig config, ShellOptions options,
                   std::function<void(GtkShell&)> setup)
    : ctx_(ctx), dispatcher_(dispatcher), config_(std::move(config)), options_(std::move(options)), setup_(std::move(setup)) {
  app_ = gtk_application_new(config_.identifier.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect(app_, "startup", G_CALLBACK(on_startup), this);
  g_signal_connect(app_, "activate", G_CALLBACK(on_activate), this);
}

GtkShell::~GtkShell() {
  if (web_context_) g_object_unref(web_context_);
  g_object_unref(app_);
}

int GtkShell::run() { return g_application_run(G_APPLICATION(app_), 0, nullptr); }

void GtkShell::on_startup(GApplication*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  if (shell->options_.automation && shell->options_.dialog_script) {
    shell->dialogs_ = std::make_unique<ScriptedDialogs>(*shell->options_.dialog_script);
  } else {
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
  shell->setup_(*shell);
}

void GtkShell::on_activate(GApplication*, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  if (shell->main_opened_) return shell->on_second_instance();
  shell->main_opened_ = true;
  (void)shell->open_window(shell->config_.main_window);
}

void GtkShell::on_second_instance() {
  if (Window* main = find("main")) gtk_window_present(main->window);
}

void GtkShell::create_web_context() {
  WebKitWebsiteDataManager* data = nullptr;
  if (ctx_.paths.app_data) {
    std::string base = (*ctx_.paths.app_data / "webview").string();
    std::string cache = ctx_.paths.cache ? (*ctx_.paths.cache / "webview").string() : base + "-cache";
    data = webkit_website_data_manager_new("base-data-directory", base.c_str(), "base-cache-directory", cache.c_str(),
                                           nullptr);
  } else {
    data = webkit_website_data_manager_new_ephemeral();
  }
  web_context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);

  std::vector<std::string> languages = language_tags(g_get_language_names());
  if (!languages.empty()) {
    std::vector<const char*> list;
    for (const std::string& tag : languages) list.push_back(tag.c_str());
    list.push_back(nullptr);
    webkit_web_context_set_preferred_languages(web_context_, list.data());
  }
  webkit_web_context_register_uri_scheme(web_context_, "app", on_app_scheme, this, nullptr);
  webkit_web_context_register_uri_scheme(web_context_, "asset", on_asset_scheme, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
  for (const char* scheme : {"app", "asset"}) {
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

void GtkShell::set_media_origin(const std::string& origin) {
  media_origin_ = origin;
  policies_.clear();
}

const std::string& GtkShell::policy_for(std::string_view asset_path) {
  auto hashes = config_.page_script_hashes.find(asset_path);
  std::string_view key = hashes == config_.page_script_hashes.end() ? std::string_view() : asset_path;
  auto known = policies_.find(key);
  if (known != policies_.end()) return known->second;
  static const std::vector<std::string> kNoHashes;
  std::string policy = content_security_policy(PolicyOrigins{media_origin_, config_.support_origin},
                                               hashes == config_.page_script_hashes.end() ? kNoHashes : hashes->second);
  return policies_.emplace(std::string(key), std::move(policy)).first->second;
}

void GtkShell::on_app_scheme(WebKitURISchemeRequest* request, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  AssetResponse r = resolve_app_request(shell->config_.assets, webkit_uri_scheme_request_get_uri(request));
  GInputStream* stream =
      r.status == 200 ? g_memory_input_stream_new_from_data(r.bytes.data(), static_cast<gssize>(r.bytes.size()), nullptr)
                      : nullptr;
  finish_scheme_request(request, stream, static_cast<gint64>(r.bytes.size()), r.mime,
                        r.status == 200 ? shell->policy_for(r.path) : std::string());
}

GtkShell::Window* GtkShell::find(const std::string& label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

Result<GtkShell::Window*> GtkShell::open_window(const WindowSpec& spec) {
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
  gtk_window_set_default_size(window, spec.width ? spec.width : kDefaultWindowWidth,
                              spec.height ? spec.height : kDefaultWindowHeight);
  if (spec.min_width || spec.min_height) {
    GdkGeometry hints{};
    hints.min_width = spec.min_width;
    hints.min_height = spec.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  auto* w = new Window{this, ++last_window_id_, spec.label, window, nullptr, content};
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "invoke", nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "shell", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::invoke", G_CALLBACK(on_invoke), w);
  g_signal_connect(content, "script-message-with-reply-received::shell", G_CALLBACK(on_shell), w);
  w->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager",
                                         content, "is-controlled-by-automation", options_.automation ? TRUE : FALSE,
                                         nullptr));
  g_object_unref(content);
  if (options_.automation)
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(w->view), TRUE);
  g_signal_connect(w->view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(w->view, "script-dialog", G_CALLBACK(on_script_dialog), w);
  g_signal_connect(w->view, "close", G_CALLBACK(on_view_close), window);
  g_signal_connect(w->view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
  g_signal_connect(widget, "destroy", G_CALLBACK(on_window_destroy), w);
  g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete_event), w);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(w->view));
  windows_[spec.label] = w;
  webkit_web_view_load_uri(w->view, (std::string(kAppOrigin) + spec.address).c_str());
  gtk_widget_show_all(widget);
  gtk_window_present(window);
  return w;
}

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

gboolean GtkShell::on_invoke(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer window) {
  auto* w = static_cast<Window*>(window);
  deliver_invoke_message(w->shell->dispatcher_, Runtime::global().tasks(), w->label, message_text(value),
                         make_responder(value, reply));
  return TRUE;
}

gboolean GtkShell::on_shell(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                            gpointer window) {
  auto* w = static_cast<Window*>(window);
  // A closing window's label may already name its successor.
  handle_shell_message(*w->shell, w->closing ? std::string() : w->label, message_text(value),
                       make_responder(value, reply));
  return TRUE;
}

// The page's alert and confirm, answered by the dialog service while the
// page waits.
gboolean GtkShell::on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer window) {
  auto* w = static_cast<Window*>(window);
  WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT && type != WEBKIT_SCRIPT_DIALOG_CONFIRM) return FALSE;
  bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  json args = {{"message", webkit_script_dialog_get_message(dialog)}, {"title", w->shell->config_.product_name}};
  webkit_script_dialog_ref(dialog);
  w->shell->dialogs_->run(DialogRequest{confirm ? "dialog.confirm" : "dialog.message", args, w->label},
                          [dialog, confirm](json answer) {
                            if (confirm) webkit_script_dialog_confirm_set_confirmed(dialog, answer == true);
                            // Closed from the loop, never inside the signal that opened it.
                            g_idle_add(
                                [](gpointer d) -> gboolean {
                                  auto* script_dialog = static_cast<WebKitScriptDialog*>(d);
                                  webkit_script_dialog_close(script_dialog);
                                  webkit_script_dialog_unref(script_dialog);
                                  return G_SOURCE_REMOVE;
                                },
                                dialog);
                          });
  return TRUE;
}

void GtkShell::deliver_event(const std::string& name, const std::string& payload_json) {
  for (const auto& [label, w] : windows_) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&builder, "{sv}", "name", g_variant_new_string(name.c_str()));
    g_variant_builder_add(&builder, "{sv}", "payload", g_variant_new_string(payload_json.c_str()));
    webkit_web_view_call_async_javascript_function(w->view, kEventScript, -1, g_variant_builder_end(&builder), nullptr,
                                                   nullptr, nullptr, nullptr, nullptr);
  }
}

void GtkShell::emit_event(const std::string& name, const json& payload) { deliver_event(name, dump_json(payload)); }

void GtkShell::show_message(const std::string& title, const std::string& message) {
  run_on_main([this, title, message] {
    dialogs_->run(DialogRequest{"dialog.message", {{"message", message}, {"title", title}, {"kind", "info"}}, ""},
                  [](json) {});
  });
}

bool GtkShell::has_window(const std::string& label) {
  return run_on_main_and_wait<bool>([this, label] { return find(label) != nullptr; });
}

void GtkShell::close_window(const std::string& label) {
  run_on_main([this, label] {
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
    auto opened = open_window(WindowSpec{label, address, title, 0, 0, 0, 0});
    if (!opened.ok()) return opened.error();
    return {};
  });
}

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
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return;
  gint x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(w->window, 1, x, y, gtk_get_current_event_time());
}

bool GtkShell::query_window(const std::string& label, WindowQuery query) {
  Window* w = find(label);
  if (!w) return false;
  switch (query) {
    case WindowQuery::Maximized: return gtk_window_is_maximized(w->window);
    case WindowQuery::Focused: return gtk_window_is_active(w->window);
    case WindowQuery::Fullscreen: {
      GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w->window));
      return gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN);
    }
  }
  return false;
}

bool GtkShell::set_zoom(const std::string& label, double scale) {
  Window* w = find(label);
  if (!w) return false;
  webkit_web_view_set_zoom_level(w->view, scale);
  return true;
}

std::optional<std::string> GtkShell::documents_dir() {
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
