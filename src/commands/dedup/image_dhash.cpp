#include "commands/dedup/image_dhash.h"

#include <span>
#include <string>

#include "commands/dedup/dhash.h"
#include "commands/files/fs_ops.h"
#include "image/byte_source.h"
#include "image/image_decode.h"
#include "image/image_format.h"
#include "image/image_header.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

std::string unknown_format_text(const std::filesystem::path& path) {
  const std::string name = path_text(path.filename());
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return "The image format could not be determined";
  return "The file extension `" + name.substr(dot) + "` was not recognized as an image format";
}

Result<ImageHash, std::string> hash_file(const std::filesystem::path& path) {
  const std::optional<ImageFormat> format = format_from_extension(path.native());
  if (!format) return err(unknown_format_text(path));
  auto bytes = read_file(path);
  if (!bytes.ok()) return err(os_error_text(bytes.error()));
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  MemorySource source(data);
  const std::optional<ImageSize> declared = read_image_size(source, *format);
  if (*format == ImageFormat::Jpeg && declared && declared->width > 0 && declared->height > 0) {
    const unsigned reduction = dhash_reduction(*declared);
    if (reduction > 1) {
      auto reduced = decode_jpeg_reduced(data, reduction);
      if (!reduced.ok()) return err(std::move(reduced).error());
      if (reduced->width * reduction == declared->width && reduced->height * reduction == declared->height)
        return ImageHash{difference_hash(*reduced, *declared), declared->width, declared->height};
    }
  }
  auto image = decode_image(data, *format);
  if (!image.ok()) return err(std::move(image).error());
  return ImageHash{difference_hash(*image, ImageSize{image->width, image->height}), image->width, image->height};
}

}  // namespace

Result<ImageHash> image_dhash(const std::filesystem::path& path) {
  auto hashed = hash_file(path);
  if (!hashed.ok())
    return app_error_with_path("DEDUP.DECODE_FAILED", "无法解码图片: " + hashed.error(), path_text(path));
  return *hashed;
}

}  // namespace vellicor
