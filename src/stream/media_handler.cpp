/*
 * Carries one connection from its first byte to its last. read_head collects the request head and
 * keeps the body bytes that came with it; answer then parses, logs and routes the request and
 * passes it to the responder that fits. handle_media_connection holds the connection and the
 * slot's ticket around both and turns a returned error into a log line. The ticket must accept the
 * head as read before the request is parsed, since until then the slot can go to a newer
 * connection.
 */
#include "stream/media_handler.h"

#include <sys/socket.h>
#include <sys/time.h>

#include "stream/media_connection.h"
#include "stream/media_files.h"
#include "stream/media_reencode.h"
#include "stream/media_route.h"
#include "stream/media_upload.h"
#include "stream/request_head.h"

namespace vellicor {

namespace {

constexpr std::size_t kReadChunk = 1024;

struct RawRequest {
  std::string head;
  std::string body_prefix;
};

// Reads until the end of the head. Answers nothing when the peer closed
// first or the head is too large (already answered).
Result<std::optional<RawRequest>, std::string> read_head(MediaConnection& connection) {
  std::string buffer;
  buffer.reserve(4096);
  char chunk[kReadChunk];
  for (;;) {
    std::size_t n = TRY(receive_some(connection.fd(), chunk, sizeof chunk));
    if (n == 0) return std::optional<RawRequest>();
    // Steps back three bytes because CR LF CR LF may straddle two reads: with 1024 bytes held,
    // ending in CR LF CR, the search starts at 1021 and finds the end once the LF arrives.
    const std::size_t search_from = buffer.size() >= 3 ? buffer.size() - 3 : 0;
    buffer.append(chunk, n);
    std::optional<std::size_t> end = find_head_end(buffer, search_from);
    // A found end is measured by the head alone, so body bytes read along with it do not count
    // towards the limit.
    if ((end && *end > kMaxHeadBytes) || (!end && buffer.size() >= kMaxHeadBytes)) {
      TRY(connection.send_media_error(431, "request header fields too large"));
      return std::optional<RawRequest>();
    }
    if (end) return std::optional<RawRequest>(RawRequest{buffer.substr(0, *end), buffer.substr(*end)});
  }
}

IoStatus answer(MediaConnection& connection, const MediaHandlerEnv& env, ConnectionSlots::Ticket& ticket) {
  std::optional<RawRequest> raw = TRY(read_head(connection));
  if (!raw || !ticket.head_read()) {
    if (ticket.dropped()) connection.log("CONN DROPPED before its request head");
    return {};
  }
  MediaRequest request = parse_request_head(raw->head);
  connection.log(request_log_line(request, env.token));
  if (eq_ignore_ascii_case(request.method, "OPTIONS")) return connection.send_preflight();

  Result<MediaRoute, MediaRefusal> route = route_media_target(request.target, env.token);
  if (!route) return connection.send_media_error(route.error().status, route.error().message);
  // Tested before the upload cases, so a POST with a quality gets 405 and writes nothing.
  if (route->jpeg) {
    if (!eq_ignore_ascii_case(request.method, "GET")) return connection.send_media_error(405, "method not allowed");
    return media_jpeg_reencode(connection, env.max_upload_bytes, route->path, *route->jpeg, route->size);
  }
  if (eq_ignore_ascii_case(request.method, "POST") && route->rgba)
    return media_frame_upload(connection, *env.roots, env.max_upload_bytes,
                              FrameUploadRequest{route->path, *route->rgba, request.content_length, raw->body_prefix});
  if (eq_ignore_ascii_case(request.method, "POST"))
    return media_upload(connection, *env.roots, env.max_upload_bytes,
                        UploadRequest{route->path, route->append, request.content_length, raw->body_prefix});
  return serve_media_file(connection, route->path, request.method, request.range);
}

}  // namespace

void handle_media_connection(int fd, const MediaHandlerEnv& env, ConnectionSlots::Ticket ticket) {
  MediaConnection connection(fd, env.log_dir);
  // Destroyed before the connection, which closes the descriptor.
  ConnectionSlots::Ticket slot = std::move(ticket);
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(env.receive_timeout).count();
  // Whole seconds and the remainder: 1500 ms is 1,500,000 microseconds, giving 1 s and 500,000
  // microseconds.
  timeval timeout{static_cast<time_t>(micros / 1'000'000), static_cast<suseconds_t>(micros % 1'000'000)};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  IoStatus status = answer(connection, env, slot);
  // A drop can also surface as a failed read, so the ticket is asked first and the drop is not
  // logged as an error.
  if (!status && slot.dropped()) connection.log("CONN DROPPED before its request head");
  else if (!status) connection.log("CONN ERR " + status.error());
}

}  // namespace vellicor
