/*
 * Turns an image file into its difference hash: hash_file reads and decodes it, reduced when a
 * JPEG allows that, and image_dhash turns its plain text error into an AppError carrying the path.
 */
#include "commands/dedup/image_dhash.h"

#include <span>
#include <string>

#include "commands/dedup/dhash.h"
#include "image/image_decode.h"
#include "image/image_file.h"
#include "image/image_header.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

Result<ImageHash, std::string> hash_file(const std::filesystem::path& path) {
  ImageFile file = TRY(read_image_file(path));
  // A view into file.bytes, so file has to live until decoding is done.
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size());
  // The header passed (read_image_file): the size is known and not zero.
  const ImageSize declared = file.size;
  if (file.format == ImageFormat::Jpeg) {
    const unsigned reduction = dhash_reduction(declared);
    if (reduction > 1) {
      Image reduced = TRY(decode_jpeg_reduced(data, reduction));
      // The reduced picture counts only if the stored size divides evenly: at reduction 4, 1600
      // wide gives 400 and 400 * 4 matches, but 1601 rounded up to 401 gives 1604 and falls
      // through to the whole decode.
      if (reduced.width * reduction == declared.width && reduced.height * reduction == declared.height)
        return ImageHash{difference_hash(reduced, declared), declared.width, declared.height};
    }
  }
  Image image = TRY(decode_image(data, file.format));
  return ImageHash{difference_hash(image, ImageSize{image.width, image.height}), image.width, image.height};
}

}  // namespace

AppError dhash_decode_failed(const std::filesystem::path& path, const std::string& e) {
  return app_error_with_path("DEDUP.DECODE_FAILED", "无法解码图片: " + e, path_text(path));
}

Result<ImageHash> image_dhash(const std::filesystem::path& path) {
  auto hashed = hash_file(path);
  if (!hashed.ok()) return dhash_decode_failed(path, hashed.error());
  return *hashed;
}

}  // namespace vellicor
