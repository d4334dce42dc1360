#include "stream/media_upload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "fs/path_safety.h"
#include "image/frame_png.h"
#include "platform/file_io.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReceiveChunk = 64 * 1024;

// The folder an upload writes into: the parent of the path's final
// component (trailing separators do not count), or the path itself when it
// has none.
fs::path upload_folder(const fs::path& target) {
  std::string text = target.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  fs::path trimmed(text);
  return trimmed.has_relative_path() ? trimmed.parent_path() : trimmed;
}

// An unnamed read-write file in `folder`, gone once closed.
Result<UniqueFd, std::string> open_spool(const fs::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd.get() >= 0) return fd;
  // File systems without O_TMPFILE: a named file removed at once.
  std::string name = (folder / ".vellicor-upload-XXXXXX").string();
  fd = UniqueFd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) return err(last_os_error());
  ::unlink(name.c_str());
  return fd;
}

IoStatus write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return err(last_os_error());
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Streams `length` body bytes into the spool; answers how many arrived
// before the peer closed.
Result<std::uint64_t, std::string> spool_body(int socket_fd, int spool_fd, std::string_view prefix,
                                              std::uint64_t length) {
  std::string_view head_part =
      prefix.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(prefix.size(), length)));
  TRY(write_all(spool_fd, head_part));
  std::uint64_t received = head_part.size();
  std::vector<char> buffer(kReceiveChunk);
  while (received < length) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length - received));
    std::size_t n = TRY(receive_some(socket_fd, buffer.data(), want));
    if (n == 0) break;
    TRY(write_all(spool_fd, std::string_view(buffer.data(), n)));
    received += n;
  }
  return received;
}

// Copies the spooled body into the opened target (which may be in append
// mode, which sendfile refuses).
IoStatus copy_spool(int spool_fd, int out_fd, std::uint64_t length) {
  std::vector<char> buffer(kReceiveChunk);
  std::uint64_t offset = 0;
  while (offset < length) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length - offset));
    ssize_t n = ::pread(spool_fd, buffer.data(), want, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return err(last_os_error());
    if (n == 0) return err(std::string("spool file ended early"));
    TRY(write_all(out_fd, std::string_view(buffer.data(), static_cast<std::size_t>(n))));
    offset += static_cast<std::uint64_t>(n);
  }
  return {};
}

// Whether `path` names a folder: an existing one (symbolic links followed),
// or any path that ends in a slash.
bool names_folder(const std::string& path) {
  struct stat st {};
  return path.ends_with('/') || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// The canonical folder an upload to `path` writes into, or the refusal: 400 "bad path" for a ".."
// component, 403 "path not allowed" for a folder that cannot be resolved or lies under no root,
// 409 "path is a folder" for a target that names a folder (it could never be opened as a file).
Result<fs::path, MediaRefusal> upload_folder_checked(const MediaRoots& roots, const std::string& path) {
  if (has_parent_piece(path, PieceSeparators::slash)) return err(MediaRefusal{400, "bad path"});
  std::error_code ec;
  fs::path folder = fs::canonical(upload_folder(fs::path(path)), ec);
  if (ec || !roots.covers(folder)) return err(MediaRefusal{403, "path not allowed"});
  if (names_folder(path)) return err(MediaRefusal{409, "path is a folder"});
  return folder;
}

// Creates the target's folder when missing and opens the target for writing without following a
// symbolic link at its final component; an empty answer for such a link (403 "path not allowed").
Result<std::optional<UniqueFd>, std::string> open_target(const fs::path& target, bool append) {
  if (target.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return err(os_error_text(ec.value()));
  }
  const int mode = append ? O_APPEND : O_TRUNC;
  UniqueFd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | mode, 0666));
  if (out.get() < 0 && errno == ELOOP) return std::optional<UniqueFd>();
  if (out.get() < 0) return err(last_os_error());
  return std::optional<UniqueFd>(std::move(out));
}

// Receives `length` body bytes into `body` (sized to hold them), telling
// `arrived` the count after each read; answers how many arrived before the
// peer closed.
template <class Arrived>
Result<std::uint64_t, std::string> receive_body(int socket_fd, std::string_view prefix, std::span<std::uint8_t> body,
                                                Arrived arrived) {
  const std::size_t length = body.size();
  std::size_t received = std::min(prefix.size(), length);
  std::copy_n(prefix.data(), received, body.data());
  arrived(received);
  while (received < length) {
    std::size_t want = std::min<std::size_t>(kReceiveChunk * 16, length - received);
    std::size_t n = TRY(receive_some(socket_fd, reinterpret_cast<char*>(body.data()) + received, want));
    if (n == 0) break;
    received += n;
    arrived(received);
  }
  return received;
}

}  // namespace

IoStatus media_upload(MediaConnection& connection, const MediaRoots& roots, std::uint64_t max_body,
                      const UploadRequest& request) {
  const fs::path target(request.path);
  Result<fs::path, MediaRefusal> folder = upload_folder_checked(roots, request.path);
  if (!folder) return connection.send_media_error(folder.error().status, folder.error().message);

  if (!request.content_length) return connection.send_media_error(400, "missing content-length");
  const std::uint64_t length = *request.content_length;
  if (length == 0) return connection.send_media_error(400, "empty body");
  if (length > max_body) return connection.send_media_error(413, "payload too large");

  UniqueFd spool = TRY(open_spool(*folder));
  const std::uint64_t received = TRY(spool_body(connection.fd(), spool.get(), request.body_prefix, length));
  if (received < length) return connection.send_media_error(400, "short body");

  std::optional<UniqueFd> out = TRY(open_target(target, request.append));
  if (!out) return connection.send_media_error(403, "path not allowed");
  TRY(copy_spool(spool.get(), out->get(), length));
  return connection.send_media_error(200, "OK");
}

IoStatus media_frame_upload(MediaConnection& connection, const MediaRoots& roots, std::uint64_t max_body,
                            const FrameUploadRequest& request) {
  Result<fs::path, MediaRefusal> folder = upload_folder_checked(roots, request.path);
  if (!folder) return connection.send_media_error(folder.error().status, folder.error().message);

  if (!request.content_length) return connection.send_media_error(400, "missing content-length");
  const std::uint64_t length = *request.content_length;
  const std::uint64_t expected = std::uint64_t{request.size.width} * request.size.height * 4;
  if (length != expected) return connection.send_media_error(400, "body does not match the size");
  if (length > max_body) return connection.send_media_error(413, "payload too large");

  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(length));
  const std::uint32_t width = request.size.width, height = request.size.height;
  const std::size_t row_bytes = std::size_t{width} * 4;
  FramePngEncoder encoder(pixels.data(), width, height, kFrameEncodeSlices);
  const std::uint64_t received = TRY(receive_body(connection.fd(), request.body_prefix, pixels, [&](std::size_t bytes) {
    encoder.rows_ready(static_cast<std::uint32_t>(bytes / row_bytes));
  }));
  if (received < length) return connection.send_media_error(400, "short body");
  Result<std::string, std::string> png = encoder.finish();
  if (!png) return err("PNG encoding: " + png.error());

  std::optional<UniqueFd> out = TRY(open_target(fs::path(request.path), false));
  if (!out) return connection.send_media_error(403, "path not allowed");
  TRY(write_all(out->get(), *png));
  return connection.send_media_error(200, "OK");
}

}  // namespace vellicor
