/*
 * Shows GTK 3 file choosers and message dialogs and passes the user's answer on as JSON.
 * GtkDialogs::run builds the dialog, shows it and returns at once. The caller's callback waits in
 * a heap-allocated Pending, which travels as the signal's user data to one of the two response
 * handlers. The handler works out the answer, destroys the dialog, calls the callback and frees
 * the record, so each dialog must be answered exactly once.
 */
#include "shell/gtk_dialogs.h"

#include <filesystem>

namespace vellicor {

namespace {

namespace fs = std::filesystem;

struct Pending {
  std::function<void(json)> done;
  std::string op;
  // Decides the shape of an accepted answer: an array of paths when true, one path or null when
  // false.
  bool multiple = false;
};

// The fallback covers a missing key and a value that is not a string; an empty string that is
// present comes back empty.
std::string text_arg(const json& args, const char* key, const std::string& fallback = "") {
  auto it = args.find(key);
  return it != args.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Only a JSON true counts: 1 or "true" reads as false, like a missing key.
bool flag_arg(const json& args, const char* key) {
  auto it = args.find(key);
  return it != args.end() && it->is_boolean() && it->get<bool>();
}

// Filters as [{name, extensions: ["png", ...]}]; each extension matches in
// lower and upper case.
void add_filters(GtkFileChooser* chooser, const json& args) {
  auto it = args.find("filters");
  if (it == args.end() || !it->is_array()) return;
  for (const json& f : *it) {
    if (!f.is_object()) continue;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, text_arg(f, "name").c_str());
    auto exts = f.find("extensions");
    if (exts != f.end() && exts->is_array()) {
      for (const json& e : *exts) {
        if (!e.is_string()) continue;
        std::string ext = e.get<std::string>();
        // A bare "*" must not reach the code below: as "*.*" it would leave out names without a
        // dot, such as "Makefile".
        if (ext == "*") {
          gtk_file_filter_add_pattern(filter, "*");
          continue;
        }
        gchar* lower = g_utf8_strdown(ext.c_str(), -1);
        gchar* upper = g_utf8_strup(ext.c_str(), -1);
        gtk_file_filter_add_pattern(filter, (std::string("*.") + lower).c_str());
        gtk_file_filter_add_pattern(filter, (std::string("*.") + upper).c_str());
        g_free(lower);
        g_free(upper);
      }
    }
    // The chooser takes over the filter's floating reference, so there is no unref here.
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// defaultPath: a folder opens there; a file path opens its folder and, when
// saving, proposes its name.
void apply_default_path(GtkFileChooser* chooser, const json& args, bool saving) {
  std::string path = text_arg(args, "defaultPath");
  if (path.empty()) return;
  // With an error code, is_directory answers false for a path it cannot examine instead of
  // throwing.
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
    return;
  }
  // "/home/a/notes.txt" opens "/home/a" and, when saving, proposes "notes.txt". A bare "notes.txt"
  // has no parent, so the folder stays as it is and only the name is proposed.
  fs::path p(path);
  if (p.has_parent_path() && fs::is_directory(p.parent_path(), ec))
    gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
  if (saving && p.has_filename()) gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
}

json chooser_answer(GtkFileChooser* chooser, bool multiple) {
  if (!multiple) {
    // GTK returns null when the selection has no local path; this becomes a JSON null, and g_free
    // accepts it.
    gchar* name = gtk_file_chooser_get_filename(chooser);
    json answer = name ? json(name) : json(nullptr);
    g_free(name);
    return answer;
  }
  json list = json::array();
  GSList* names = gtk_file_chooser_get_filenames(chooser);
  for (GSList* n = names; n; n = n->next) list.push_back(static_cast<const char*>(n->data));
  g_slist_free_full(names, g_free);
  return list;
}

void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<Pending*>(data);
  // The selection is read before the dialog is destroyed. Each response other than ACCEPT counts
  // as a dismissal, whose answer depends on the operation.
  json answer = response == GTK_RESPONSE_ACCEPT ? chooser_answer(GTK_FILE_CHOOSER(dialog), pending->multiple)
                                                : dismissed_dialog_answer(pending->op);
  gtk_native_dialog_destroy(dialog);
  // Destroying a native dialog does not release the reference that its creation gave to run, so it
  // is dropped here.
  g_object_unref(dialog);
  pending->done(std::move(answer));
  delete pending;
}

void on_message_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<Pending*>(data);
  // Only the OK button confirms; Cancel and closing the dialog's window both give false. Other
  // operations have nothing to report and answer null.
  json answer = pending->op == "dialog.confirm" ? json(response == GTK_RESPONSE_OK) : json(nullptr);
  gtk_widget_destroy(GTK_WIDGET(dialog));
  pending->done(std::move(answer));
  delete pending;
}

GtkMessageType message_type(const std::string& kind) {
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  if (kind == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

}  // namespace

void GtkDialogs::run(const DialogRequest& request, std::function<void(json)> done) {
  GtkWindow* parent = parent_(request.window);
  const json& args = request.args;
  auto* pending = new Pending{std::move(done), request.op, false};

  if (request.op == "dialog.open" || request.op == "dialog.save") {
    bool saving = request.op == "dialog.save";
    // Saving takes precedence, so "directory" matters only for dialog.open.
    GtkFileChooserAction action = saving                        ? GTK_FILE_CHOOSER_ACTION_SAVE
                                  : flag_arg(args, "directory") ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                                : GTK_FILE_CHOOSER_ACTION_OPEN;
    // A system dialog always names what it asks for; the page gives the title, else the program's name.
    std::string title = text_arg(args, "title");
    if (title.empty()) title = "Vellicor";
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(title.c_str(), parent, action, nullptr, nullptr);
    GtkFileChooser* fc = GTK_FILE_CHOOSER(chooser);
    // The chooser and the record get the same value, so the answer's shape matches what the user
    // could select.
    pending->multiple = !saving && flag_arg(args, "multiple");
    gtk_file_chooser_set_select_multiple(fc, pending->multiple);
    if (saving) gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);
    add_filters(fc, args);
    apply_default_path(fc, args, saving);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), parent != nullptr);
    g_signal_connect(chooser, "response", G_CALLBACK(on_chooser_response), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
    return;
  }

  bool confirm = request.op == "dialog.confirm";
  GtkMessageType type = confirm ? GTK_MESSAGE_QUESTION : message_type(text_arg(args, "kind"));
  // The message goes in through "%s", so a text such as "50% done" is shown literally and not read
  // as a format.
  GtkWidget* dialog = gtk_message_dialog_new(parent, parent ? GTK_DIALOG_MODAL : GtkDialogFlags(0), type,
                                             GTK_BUTTONS_NONE, "%s", text_arg(args, "message").c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), text_arg(args, "title", "Vellicor").c_str());
  if (confirm) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), text_arg(args, "cancelLabel", "Cancel").c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), text_arg(args, "okLabel", "OK").c_str(), GTK_RESPONSE_OK);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_OK);
  }
  // GTK looks for the button among those already added, so this has to follow the
  // gtk_dialog_add_button calls.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), pending);
  gtk_widget_show_all(dialog);
}

}  // namespace vellicor
