// An upload (POST) to the media server: the request body is written to
// `path`, appended with `append`, replacing the file otherwise.
//
// Checks, in order, each answered with a plain-text response:
// - a ".." component in `path`: 400 "bad path";
// - the folder of `path` (its parent) cannot be resolved (for example it
//   does not exist yet) or its canonical form lies under no allowed root:
//   403 "path not allowed" (a folder that is a symbolic link out of every
//   root is refused this way);
// - a target that names a folder (an existing one, or a path ending in "/"):
//   409 "path is a folder";
// - no valid Content-Length: 400 "missing content-length"; a length of 0:
//   400 "empty body"; a length above `max_body`: 413 "payload too large".
// The body (the bytes that came with the head, then the socket, up to the
// declared length; the 60 s receive time-out applies) is streamed through a
// 64 KiB buffer into an unnamed spool file in the target's folder, never held
// whole in memory. A peer that closes early gets 400 "short body" and the
// target is untouched. Then the parent folder is created if missing (0777
// before the umask) and the target is opened (created 0666 before the umask)
// without following a symbolic link at its final component: a symbolic link
// there gets 403 "path not allowed". The spool is copied into it and the
// reply is 200 "OK".
// A failure to receive, spool, create the folder, open or write answers its
// error text (the caller closes the connection without a response and logs
// it); a failed write leaves whatever bytes were written in the target.
//
// A frame upload (POST with "rgba=WxH") carries a frame's raw RGBA pixels,
// stored at `path` as a PNG (encode_frame_png: the RGB samples exactly, the
// alpha dropped), always replacing the file. The same path checks come first,
// then: no valid Content-Length: 400 "missing content-length"; a length other
// than W x H x 4: 400 "body does not match the size"; above `max_body`: 413
// "payload too large". The body is received into memory (its size is known
// and bounded) and encoded while it arrives (FramePngEncoder: each slice of
// rows starts once its rows are in); a peer that closes early gets 400
// "short body" and the target is untouched; the folder is created and the
// target opened as above, and the PNG written: 200 "OK". A failed encode
// answers its error text like a failed write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "stream/media_connection.h"
#include "stream/media_roots.h"
#include "stream/media_route.h"

namespace vellicor {

// The default upper bound of an upload's declared length.
inline constexpr std::uint64_t kMaxUploadBytes = std::uint64_t{1} << 30;

struct UploadRequest {
  std::string path;
  bool append = false;
  std::optional<std::uint64_t> content_length;
  std::string_view body_prefix;
};

IoStatus media_upload(MediaConnection& connection, const MediaRoots& roots, std::uint64_t max_body,
                      const UploadRequest& request);

// An uploaded frame is encoded in this many slices of rows, each on a thread
// of its own as soon as its rows have arrived.
inline constexpr unsigned kFrameEncodeSlices = 8;

struct FrameUploadRequest {
  std::string path;
  FrameSize size;
  std::optional<std::uint64_t> content_length;
  std::string_view body_prefix;
};

IoStatus media_frame_upload(MediaConnection& connection, const MediaRoots& roots, std::uint64_t max_body,
                            const FrameUploadRequest& request);

}  // namespace vellicor
