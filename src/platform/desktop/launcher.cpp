/*
 * Hands files, folders and links to the desktop through GIO. Paths are first turned into file
 * URIs, and both opening and revealing build on that. Opening tries GIO's default handler and then
 * xdg-open; revealing tries the file manager over the session bus and then opens the containing
 * folder. GLib errors are converted to strings and freed as they are picked up.
 */
#include "platform/desktop/launcher.h"

#include <gio/gio.h>

#include <string_view>

namespace vellicor {
namespace {

// Takes ownership of a GError and answers its message.
std::string take_message(GError* error) {
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// GLib accepts absolute paths here and fails on relative ones. It escapes characters that a URI
// cannot hold, so a space becomes %20.
Result<std::string, std::string> file_uri(const std::filesystem::path& path) {
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (!uri) return err(take_message(error));
  std::string out = uri;
  g_free(uri);
  return out;
}

// Starts "xdg-open URI" without a shell; GLib reaps the child.
Result<void, std::string> spawn_xdg_open(const std::string& uri) {
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(uri.c_str()), nullptr};
  GError* error = nullptr;
  GSpawnFlags flags =
      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
  // Success means that the child was started; what xdg-open later makes of the URI is not known
  // here.
  if (!g_spawn_async(nullptr, argv, nullptr, flags, nullptr, nullptr, nullptr, &error)) return err(take_message(error));
  return {};
}

class GioLauncher : public Launcher {
 public:
  Result<void, std::string> open_uri(const std::string& uri) override {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return {};
    // Kept before the fallback runs, because when both ways fail the caller gets GIO's reason and
    // the one from xdg-open is dropped.
    std::string gio_failure = take_message(error);
    auto spawned = spawn_xdg_open(uri);
    if (spawned.ok()) return {};
    return err(gio_failure);
  }

  Result<void, std::string> open_path(const std::filesystem::path& path) override {
    auto uri = file_uri(path);
    if (!uri.ok()) return err(std::move(uri).error());
    return open_uri(uri.value());
  }

  Result<void, std::string> reveal(const std::filesystem::path& path) override {
    auto uri = file_uri(path);
    if (!uri.ok()) return err(std::move(uri).error());
    if (show_items(uri.value())) return {};
    // For /home/u/a.txt this opens /home/u.
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : path;
    return open_path(folder);
  }

 private:
  // Asks the file manager to show the item, without waiting for it: the
  // request is sent only when a file manager owns the bus name or can be
  // started for it, which the bus daemon answers at once.
  static bool show_items(const std::string& uri) {
    // Without a session bus the answer is false, which sends reveal to its folder fallback.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    // Asked beforehand because the ShowItems call has no callback: its failure would go unnoticed
    // and the fallback would not run.
    bool available = bus_name_available(bus);
    if (available) {
      const gchar* uris[] = {uri.c_str(), nullptr};
      g_dbus_connection_call(bus, kFileManager, "/org/freedesktop/FileManager1", kFileManager, "ShowItems",
                             g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr,
                             nullptr);
    }
    g_object_unref(bus);
    return available;
  }

  // Asks the bus daemon two things in turn: whether the name has an owner now, and if not, whether
  // it is among the names that can be started on demand. A call that fails or exceeds its 1000 ms
  // timeout counts as a no, so the two questions together wait about two seconds at worst.
  static bool bus_name_available(GDBusConnection* bus) {
    for (const char* method : {"NameHasOwner", "ListActivatableNames"}) {
      bool has_owner = std::string_view(method) == "NameHasOwner";
      GVariant* reply =
          g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      method, has_owner ? g_variant_new("(s)", kFileManager) : nullptr, nullptr,
                                      G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
      if (!reply) continue;
      bool found = false;
      if (has_owner) {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        found = owned;
      } else {
        GVariantIter* names = nullptr;
        const gchar* name = nullptr;
        g_variant_get(reply, "(as)", &names);
        while (!found && g_variant_iter_next(names, "&s", &name)) found = std::string_view(name) == kFileManager;
        g_variant_iter_free(names);
      }
      g_variant_unref(reply);
      if (found) return true;
    }
    return false;
  }

  // Serves as both the bus name and the interface name of the call.
  static constexpr const char* kFileManager = "org.freedesktop.FileManager1";
};

}  // namespace

// The launcher is created on first use and shared by all callers; it holds no state of its own.
Launcher& system_launcher() {
  static GioLauncher launcher;
  return launcher;
}

}  // namespace vellicor
