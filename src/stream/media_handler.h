// The body of one media-server connection thread: reads one request head,
// routes it, answers it and closes the connection.
//
// - A receive time-out (`receive_timeout`, 60 s in the program) is set on
//   the socket; the head is read in 1024-byte reads until CR LF CR LF; until
//   it has arrived the connection may be dropped for a newer one when every
//   slot is taken (connection_slots.h). A
//   failed read (time-out included) logs "CONN ERR <error>"; a peer that
//   closes before the head is complete is dropped silently; a head over
//   kMaxHeadBytes gets 431 "request header fields too large".
// - The request is logged as "REQ <method> <target>" without the token.
// - OPTIONS (ASCII case ignored) gets the CORS pre-flight; its token is not
//   checked.
// - Otherwise route_media_target decides: a refusal gets its plain-text
//   response; a target with a JPEG quality is a re-encode of the path's file
//   (media_jpeg_reencode) for GET and gets 405 "method not allowed" for any
//   other method; POST (ASCII case ignored) is a frame upload
//   (media_frame_upload) when the target names a frame size, else an upload
//   (media_upload); any other method a read (serve_media_file).
// - Any failure to receive, write or send logs "CONN ERR <error>" and closes
//   the connection without a further response.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "stream/connection_slots.h"
#include "stream/media_roots.h"

namespace vellicor {

struct MediaHandlerEnv {
  std::string token;
  std::filesystem::path log_dir;
  std::chrono::milliseconds receive_timeout;
  std::uint64_t max_upload_bytes;
  std::shared_ptr<const MediaRoots> roots;
};

// Takes ownership of `fd` and of its slot's ticket, which is given up
// before the descriptor is closed. A connection dropped for a newer one
// while it waited for its head is closed without a response and logs
// "CONN DROPPED before its request head".
void handle_media_connection(int fd, const MediaHandlerEnv& env, ConnectionSlots::Ticket ticket);

}  // namespace vellicor
