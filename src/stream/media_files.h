// Serving a read request (any method but POST and OPTIONS) of the media
// server: one regular file, whole or as one byte range.
//
// serve_media_file:
// - `path` not an existing regular file (symbolic links followed; a
//   directory does not count): 404 "file not found";
// - HEAD (ASCII case ignored): the file head only, from the file's metadata;
// - any other method: the file is opened before the head is sent, then the
//   head and exactly the body length are sent with sendfile (a file that
//   shrank ends the body early);
// - a Range value that parse_range_header accepts gives 206 with that range,
//   anything else 200 with the whole file.
// A failure to read the metadata, open the file or send answers its error
// text; the caller closes the connection without a further response.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stream/media_connection.h"

namespace vellicor {

IoStatus serve_media_file(MediaConnection& connection, const std::string& path, std::string_view method,
                          const std::optional<std::string>& range);

}  // namespace vellicor
