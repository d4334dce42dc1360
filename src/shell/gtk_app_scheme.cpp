// GtkShell's URI schemes: app:// answers the embedded page files with their
// content security policy and hands the bridge's requests on, asset://
// streams local regular files.
#include "shell/content_policy.h"
#include "shell/gtk_scheme_response.h"
#include "shell/gtk_shell.h"
#include "shell/mime_types.h"
#include "shell/uri_text.h"

namespace vellicor {

// A local regular file, streamed; anything else is answered 404.
void GtkShell::on_asset_scheme(WebKitURISchemeRequest* request, gpointer) {
  auto path = asset_file_path(webkit_uri_scheme_request_get_uri(request));
  // Stays null unless a regular file could be opened; g_file_read gives null on failure and the
  // cast lets null pass.
  GInputStream* stream = nullptr;
  gint64 size = 0;
  if (path) {
    GFile* file = g_file_new_for_path(path->c_str());
    // Symbolic links are followed, so type and size are those of the target.
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_TYPE "," G_FILE_ATTRIBUTE_STANDARD_SIZE,
                                        G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    // The type is tested before opening, because opening a named pipe can block until a writer
    // appears.
    if (info && g_file_info_get_file_type(info) == G_FILE_TYPE_REGULAR) {
      size = g_file_info_get_size(info);
      stream = G_INPUT_STREAM(g_file_read(file, nullptr, nullptr));
    }
    if (info) g_object_unref(info);
    g_object_unref(file);
  }
  finish_scheme_request(request, stream, size, path ? mime_type_for_path(path->string()) : "");
}

void GtkShell::set_media_origin(const std::string& origin) {
  media_origin_ = origin;
  // The cached texts were built with the previous origin, so they are dropped and built again on
  // demand.
  policies_.clear();
}

// Builds a policy on first use and caches it. Paths with listed script hashes have their own
// entry; the others share the one under the empty key, so an unlisted /a.js and /b.css get the
// same text. The reference points into policies_ and must not be kept across set_media_origin.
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
  if (auto channel = bridge_channel(webkit_uri_scheme_request_get_uri(request))) {
    shell->on_bridge_request(request, *channel);
    return;
  }
  AssetResponse r = resolve_app_request(shell->config_.assets, webkit_uri_scheme_request_get_uri(request));
  // The stream reads the table's bytes in place, with no copy and no free function, so they must
  // outlive it; they are part of the executable.
  GInputStream* stream = r.status == 200 ? g_memory_input_stream_new_from_data(
                                               r.bytes.data(), static_cast<gssize>(r.bytes.size()), nullptr)
                                         : nullptr;
  finish_scheme_request(request, stream, static_cast<gint64>(r.bytes.size()), r.mime,
                        r.status == 200 ? shell->policy_for(r.path) : std::string());
}

}  // namespace vellicor
