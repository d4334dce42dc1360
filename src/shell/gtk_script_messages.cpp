// GtkShell's traffic with its pages: the bridge's two channels "invoke" and
// "shell" with their replies, the page's alert and confirm, shell messages
// shown to the user, and events delivered to every window.
//
// The channels are POST requests of the page to app://localhost/__bridge/
// <channel> with the message's JSON text as body, answered with the reply
// envelope's JSON text. WebKit's script messages are not used: for each
// burst of them WebKit builds a JavaScript engine in this process, and
// tearing those engines down crashed the process under load. Events go the
// same way round for the same reason: as a script text, not as arguments
// this process would have to convert.
#include <libsoup/soup.h>

#include "shell/gtk_scheme_response.h"
#include "shell/gtk_shell.h"
#include "shell/gtk_shell_window.h"
#include "shell/main_thread.h"
#include "shell/reply_encoding.h"

namespace vellicor {
namespace {

constexpr const char* kPageOrigin = "app://localhost";

std::string dump_json(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Whether the page takes a deflated reply (shell/reply_encoding.h).
bool takes_deflated(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* accept = headers ? soup_message_headers_get_one(headers, kReplyAcceptHeader) : nullptr;
  return accept && std::string_view(accept) == kDeflate;
}

// Answers the request once, on the main loop, with the reply's envelope; a
// large one deflated (off the main loop) when the page takes that.
Responder make_responder(WebKitURISchemeRequest* request) {
  auto pending = std::make_shared<WebKitURISchemeRequest*>(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)));
  return [pending, deflate = takes_deflated(request)](Reply r) {
    std::string text = dump_json(std::move(r).envelope());
    std::string_view encoding;
    if (auto deflated = deflate ? deflate_reply(text) : std::nullopt) {
      text = std::move(*deflated);
      encoding = kDeflate;
    }
    run_on_main([pending, text = std::move(text), encoding]() mutable {
      if (!*pending) return;
      finish_scheme_request_with_text(*pending, std::move(text), "application/json", encoding);
      g_object_unref(*pending);
      *pending = nullptr;
    });
  };
}

// A message comes from one of this program's own pages: a POST that is not
// cross-origin (WebKit names no origin on a same-origin request and always
// names it on a cross-origin one).
bool from_own_page(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (!method || std::string_view(method) != "POST") return false;
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin = headers ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  return !origin || std::string_view(origin) == kPageOrigin;
}

}  // namespace

void GtkShell::on_bridge_request(WebKitURISchemeRequest* request, std::string_view channel) {
  Window* w = window_of_view(webkit_uri_scheme_request_get_web_view(request));
  if (!w || !from_own_page(request)) {
    refuse_scheme_request(request, 403, "Forbidden");
    return;
  }
  // The window is looked up again when the body has arrived: it may have
  // started closing meanwhile.
  g_object_ref(request);
  read_scheme_request_body(request, [this, request, channel = std::string(channel)](std::string message) {
    Window* w = window_of_view(webkit_uri_scheme_request_get_web_view(request));
    if (!w) {
      refuse_scheme_request(request, 403, "Forbidden");
    } else if (channel == "invoke") {
      deliver_invoke_message(dispatcher_, Runtime::global().tasks(), w->label, message, make_responder(request));
    } else {
      // A closing window's label may already name its successor.
      handle_shell_message(*this, w->closing ? std::string() : w->label, message, make_responder(request));
    }
    g_object_unref(request);
  });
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
  // The name and the payload go in as JSON texts, which are JavaScript literals.
  std::string script = "if (typeof window.__vellicorEvent === 'function') window.__vellicorEvent(" +
                       dump_json(json(name)) + ", " + payload_json + ");";
  for (const auto& [label, w] : windows_)
    webkit_web_view_evaluate_javascript(w->view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

void GtkShell::emit_event(const std::string& name, const json& payload) { deliver_event(name, dump_json(payload)); }

void GtkShell::show_message(const std::string& title, const std::string& message) {
  run_on_main([this, title, message] {
    dialogs_->run(DialogRequest{"dialog.message", {{"message", message}, {"title", title}, {"kind", "info"}}, ""},
                  [](json) {});
  });
}

}  // namespace vellicor
