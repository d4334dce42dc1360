#include "image/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "image/image_decode.h"
#include "platform/file_io.h"

namespace vellicor {
namespace {

std::string unknown_format_text(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return "The image format could not be determined";
  return "The file extension `" + name.substr(dot) + "` was not recognized as an image format";
}

// The whole file, read into a buffer of its size as fstat reports it (and
// grown should the file grow meanwhile); the errno of a failure.
Result<std::string, int> read_whole(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return err(errno);
  struct stat st {};
  std::string bytes;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + 65536);
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int failure = errno;
      ::close(fd);
      return err(failure);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(filled);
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

}  // namespace vellicor
