/*
 * Moves an item to the Trash with one blocking GIO call and turns a GLib error into text.
 */
#include "platform/desktop/trash.h"

#include <gio/gio.h>

namespace vellicor {
namespace {

class GioTrash : public Trash {
 public:
  Result<void, std::string> move_to_trash(const std::filesystem::path& path) override {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    gboolean ok = g_file_trash(file, nullptr, &error);
    // Released before the outcome is looked at, so both the success and the failure path are
    // covered.
    g_object_unref(file);
    if (ok) return {};
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return err(std::move(text));
  }
};

}  // namespace

Trash& system_trash() {
  static GioTrash trash;
  return trash;
}

}  // namespace vellicor
