#include "image/image_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "image/image_decode.h"
#include "image/image_header.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"

namespace vellicor {
namespace {

std::string unknown_format_text(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return "The image format could not be determined";
  return "The file extension `" + name.substr(dot) + "` was not recognized as an image format";
}

// The whole file, when it is a regular file of at most kMaxImageFileBytes
// (a fifo or a device would never end); the errno of a failure, EFBIG for a
// larger file.
Result<std::string, int> read_whole(const std::filesystem::path& path) {
  RegularFile file = TRY(RegularFile::open(path));
  if (file.size() > kMaxImageFileBytes) return err(EFBIG);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(file.size()));
  TRY(file.read_into(bytes, kMaxImageFileBytes + 1));
  if (bytes.size() > kMaxImageFileBytes) return err(EFBIG);
  return bytes;
}

}  // namespace

Result<ImageFile, std::string> read_image_file(const std::filesystem::path& path) {
  const std::optional<ImageFormat> format = format_from_extension(path.native());
  if (!format) return err(unknown_format_text(path));
  auto bytes = read_whole(path);
  if (!bytes.ok()) return err(os_error_text(bytes.error()));
  return ImageFile{std::move(bytes).value(), *format};
}

Result<Image, std::string> decode_image_file(const std::filesystem::path& path) {
  auto file = read_image_file(path);
  if (!file.ok()) return err(std::move(file).error());
  const auto* data = reinterpret_cast<const std::uint8_t*>(file->bytes.data());
  return decode_image(std::span<const std::uint8_t>(data, file->bytes.size()), file->format);
}

std::uint64_t decode_memory_estimate(const std::filesystem::path& path) {
  struct stat st {};
  std::uint64_t bytes = ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  std::optional<ImageSize> size = image_size_by_extension(path);
  if (!size) return bytes;
  return bytes + std::uint64_t{size->width} * size->height * 4;
}

}  // namespace vellicor
