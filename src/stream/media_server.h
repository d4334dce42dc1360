// The loopback media server: HTTP/1.1 on 127.0.0.1 through which the page
// reads any regular file (GET/HEAD, one byte range) and writes files into
// folders under the allowed roots (POST, append or replace). Every request
// but a CORS pre-flight carries the per-run token as the first path segment:
//   <base>/<token>/<name>?path=<percent-encoded absolute path>[&append=1]
// The wire behaviour is described in media_handler.h, media_files.h and
// media_upload.h; the log in media_log.h.
//
// MediaServer holds the allowed roots and, once started, the address. start()
// runs once per instance (later calls, from any thread, return the same
// MediaServerInfo): it binds 127.0.0.1 on a port the system chooses (address
// reuse on, backlog 128), draws the token (16 bytes from getrandom as 32
// lowercase hex digits) and starts the accepting thread, which runs until the
// process ends (there is no stop). Each connection gets a detached thread of
// its own with SIGPIPE blocked, close-on-exec and TCP_NODELAY; at most
// max_connections are handled at once, which keeps descriptors and threads
// for the player's few parallel range requests. A connection that has not
// sent its whole request head yet gives its slot up to a newer one
// (connection_slots.h), so silent connections cannot starve the page; when
// every slot serves a request, the accepting thread waits for one to end
// and the rest wait in the backlog. A
// failing accept (out of descriptors, for one) is retried after a back-off
// and logged once per run of failures (accept_backoff.h). A failure to
// bind or to draw the token stops the process with "绑定本地媒体 server 失败";
// a failure to read the bound port with "读取媒体 server 端口失败".
// Destroying a MediaServer leaves a started server running.
//
// The program has one server: ctx.media, or when that is not set, one made
// for the process on first use with its log in ctx.paths.temp.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "app/app_context.h"
#include "stream/media_roots.h"
#include "stream/media_upload.h"

namespace vellicor {

struct MediaServerInfo {
  std::string base;   // "http://127.0.0.1:<port>"
  std::string token;  // 32 lowercase hexadecimal digits
};

// Connections handled at once: far above what the player and the page's
// image reads open together, far below the descriptor limit.
inline constexpr std::size_t kMaxMediaConnections = 64;

struct MediaServerOptions {
  std::filesystem::path log_dir;  // the private temporary directory
  std::chrono::milliseconds receive_timeout{60'000};
  std::uint64_t max_upload_bytes = kMaxUploadBytes;
  std::size_t max_connections = kMaxMediaConnections;
};

class MediaServer {
 public:
  explicit MediaServer(MediaServerOptions options);

  const MediaServerInfo& start();
  // Adds an allowed root (see MediaRoots::add); works before start() too.
  void register_root(const std::filesystem::path& dir);

 private:
  MediaServerOptions options_;
  std::shared_ptr<MediaRoots> roots_;
  std::once_flag started_;
  MediaServerInfo info_;
};

// ctx.media, or the process's own server (log in ctx.paths.temp).
MediaServer& media_server_of(AppContext& ctx);

// Starts the program's server unless it runs already; the same info on
// every call. Used by the set-up hook and by media_server_base.
const MediaServerInfo& start_media_server(AppContext& ctx);

// Adds `dir` to the program's allowed upload roots. Never fails visibly: a
// path that cannot be resolved, or one listed already, changes nothing.
// Called at start-up (register_startup_roots) and by the case-open sequence
// (each opened case folder).
void register_media_root(AppContext& ctx, const std::filesystem::path& dir);

// The upload roots of start-up: the application cache directory (created
// first, when it is known) and the private temporary directory, which holds
// the streamed documents. The home directory is no root: an upload could
// otherwise replace ~/.profile or an autostart entry. Reads are not bound to
// the roots.
void register_startup_roots(AppContext& ctx);

}  // namespace vellicor
