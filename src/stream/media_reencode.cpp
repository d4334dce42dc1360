/*
 * Builds the whole JPEG in memory before sending a success head, so that a failed decode can still
 * be answered with its own status.
 */
#include "stream/media_reencode.h"

#include <sys/stat.h>

#include <optional>
#include <span>
#include <string>

#include "image/canvas_jpeg.h"
#include "image/image_decode.h"
#include "platform/file_io.h"

namespace vellicor {

IoStatus media_jpeg_reencode(MediaConnection& connection, std::uint64_t max_bytes, const std::string& path, int quality,
                             std::optional<FrameSize> size) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return connection.send_media_error(404, "file not found");
  // Checked from the metadata, before the file is read into memory; a file of exactly max_bytes
  // passes.
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return connection.send_media_error(413, "payload too large");
  const std::optional<std::string> picture = read_file_bytes(path);
  // The file can vanish or prove unreadable after the stat.
  if (!picture) return connection.send_media_error(404, "file not found");

  const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture->data());
  std::optional<ImageSize> target;
  if (size) target = ImageSize{size->width, size->height};
  Result<std::string, std::string> jpeg =
      canvas_jpeg_of_png(std::span(bytes, picture->size()), quality, kMaxDecodePixels, target);
  if (!jpeg) return connection.send_media_error(422, "unsupported image: " + jpeg.error());
  // Without a range, the total size and the body length are the same number.
  TRY(connection.send_media_file(200, "image/jpeg", jpeg->size(), std::nullopt, jpeg->size()));
  return send_all(connection.fd(), *jpeg);
}

}  // namespace vellicor
