/*
 * Reads picture files from disk and decodes them, refusing as early as it can. read_picture_file
 * settles the format, opens the file, checks the header through the open descriptor and only then
 * loads the content. read_image_file narrows its refusal to a text, and decode_image_file passes
 * the loaded bytes on to decode_image. decode_memory_estimate stands apart and looks at the header
 * and the file size only.
 */
#include "image/image_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "image/byte_source.h"
#include "image/codecs.h"
#include "image/image_decode.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"

namespace vellicor {
namespace {

std::string unknown_format_text(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  // The search covers the last path component only. "photo.xyz" is reported as `.xyz`, and a name
  // ending in a dot as `.`.
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return "The image format could not be determined";
  return "The file extension `" + name.substr(dot) + "` was not recognized as an image format";
}

// A non-zero os_error marks a system failure; header_refusal sets 0, which tells callers that the
// name or the header was refused.
PictureRefusal os_refusal(int e) { return PictureRefusal{e, os_error_text(e)}; }
PictureRefusal header_refusal(std::string text) { return PictureRefusal{0, std::move(text)}; }

// The format and size the header of the open file declares, checked as
// read_picture_file describes; `named` is the format the extension names
// (Extension) or nothing (Content).
Result<std::pair<ImageFormat, ImageSize>, PictureRefusal> checked_header(const RegularFile& file,
                                                                         std::optional<ImageFormat> named) {
  DescriptorSource source(file.fd());
  if (named) {
    auto size = decodable_size(source, *named);
    if (!size.ok()) return err(header_refusal(std::move(size).error()));
    return std::pair{*named, *size};
  }
  auto header = read_image_header(source);
  if (!header.ok()) return err(header_refusal(std::move(header).error()));
  // Content is served as it is, never decoded here: only a size past the
  // decoder's pixel limit is refused.
  const ImageSize size = header->size;
  // A zero side gives the product 0 and passes here, while the Extension branch refuses it as an
  // empty image. Past the limit both sides are non-zero and check_pixel_count is certain to return
  // a text, so its result is dereferenced untested.
  if (static_cast<std::uint64_t>(size.width) * size.height > kMaxDecodePixels)
    return err(header_refusal(*codecs::check_pixel_count(size.width, size.height, kMaxDecodePixels)));
  return std::pair{header->format, size};
}

}  // namespace

Result<ImageFile, PictureRefusal> read_picture_file(const std::filesystem::path& path, FormatFrom from) {
  std::optional<ImageFormat> named;
  if (from == FormatFrom::Extension) {
    named = format_from_extension(path.native());
    if (!named) return err(header_refusal(unknown_format_text(path)));
  }
  auto opened = RegularFile::open(path);
  if (!opened.ok()) return err(os_refusal(opened.error()));
  RegularFile& file = opened.value();
  auto [format, size] = TRY(checked_header(file, named));
  // Checked before reserve, so the reservation never exceeds kMaxImageFileBytes.
  if (file.size() > kMaxImageFileBytes) return err(os_refusal(EFBIG));
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(file.size()));
  // One byte more than the limit is asked for, so that a file that has grown since the size check
  // shows up as too large below instead of being cut off at the limit.
  if (auto read = file.read_into(bytes, kMaxImageFileBytes + 1); !read.ok()) return err(os_refusal(read.error()));
  if (bytes.size() > kMaxImageFileBytes) return err(os_refusal(EFBIG));
  return ImageFile{std::move(bytes), format, size};
}

Result<ImageFile, std::string> read_image_file(const std::filesystem::path& path) {
  auto file = read_picture_file(path, FormatFrom::Extension);
  if (!file.ok()) return err(std::move(file).error().text);
  return std::move(file).value();
}

Result<Image, std::string> decode_image_file(const std::filesystem::path& path) {
  auto file = read_image_file(path);
  if (!file.ok()) return err(std::move(file).error());
  const auto* data = reinterpret_cast<const std::uint8_t*>(file->bytes.data());
  // The span points into file->bytes, so file must stay alive until decode_image returns.
  return decode_image(std::span<const std::uint8_t>(data, file->bytes.size()), file->format);
}

std::uint64_t decode_memory_estimate(const std::filesystem::path& path) {
  std::optional<ImageSize> size = image_size_by_extension(path);
  if (!size) return 0;
  struct stat st {};
  // If stat fails, the file counts as 0 bytes and the pixel part is still returned. A 5,000,000
  // byte file declaring 4000x3000 gives 5,000,000 + 48,000,000 = 53,000,000.
  std::uint64_t bytes = ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  return bytes + std::uint64_t{size->width} * size->height * 4;
}

}  // namespace vellicor
