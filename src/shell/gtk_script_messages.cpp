// GtkShell's traffic with its pages: the script messages "invoke" and
// "shell" with their replies, the page's alert and confirm, shell messages
// shown to the user, and events delivered to every window.
#include "shell/gtk_shell.h"
#include "shell/gtk_shell_window.h"
#include "shell/main_thread.h"

namespace vellicor {
namespace {

constexpr const char* kEventScript =
    "if (typeof window.__vellicorEvent === 'function') window.__vellicorEvent(name, JSON.parse(payload));";

std::string dump_json(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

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
    std::string text = dump_json(std::move(r).envelope());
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

}  // namespace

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

}  // namespace vellicor
