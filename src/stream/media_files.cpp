/*
 * Answers a read request from one size and one parsed range, so that the status, the announced
 * length and the span sent afterwards agree.
 */
#include "stream/media_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "stream/content_type.h"
#include "stream/request_head.h"

namespace vellicor {

IoStatus serve_media_file(MediaConnection& connection, const std::string& path, std::string_view method,
                          const std::optional<std::string>& range) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return connection.send_media_error(404, "file not found");
  const bool head_only = eq_ignore_ascii_case(method, "HEAD");

  UniqueFd file;
  if (!head_only) {
    file = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // Takes the size again from the open descriptor, since the path may have been replaced or the
    // file may have grown after the first stat.
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0) return err(last_os_error());
  }
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  const std::optional<ByteRange> bytes =
      parse_range_header(range ? std::optional<std::string_view>(*range) : std::nullopt, size);
  const std::uint16_t status = bytes ? 206 : 200;
  // Bytes 100 to 199 of a 1000-byte file give 206 and a length of 100, sent from offset 100.
  const std::uint64_t length = bytes ? bytes->length() : size;

  TRY(connection.send_media_file(status, media_content_type(path), size, bytes, length));
  if (head_only) return {};
  return send_file_span(connection.fd(), file.get(), bytes ? bytes->first : 0, length);
}

}  // namespace vellicor
