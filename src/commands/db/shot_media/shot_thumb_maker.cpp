/*
 * Decides whether a stored thumbnail can stay, turns an image into PNG bytes and puts such bytes
 * on disk. The steps share no state: thumbnail_outdated only compares file times,
 * make_thumbnail_png returns bytes without writing, and store_thumbnail alone changes the disk.
 * The first two can therefore run in several workers while the caller keeps the writes in order.
 */
#include "commands/db/shot_media/shot_thumb_maker.h"

#include <sys/stat.h>

#include <algorithm>

#include "commands/db/shots/shot_files.h"
#include "db/repo/case_paths.h"
#include "fs/path_safety.h"
#include "image/image_file.h"
#include "image/png_encode.h"
#include "image/resize.h"
#include "platform/file_io.h"

namespace vellicor {
namespace {

// Only ASCII letters are folded, so the bytes of other UTF-8 characters stay as they are.
// "x/A.THUMB" becomes "x/a.thumb" and is refused.
bool usable_stored_thumb(const std::string& stored) {
  if (stored.empty() || stored.find(':') != std::string::npos) return false;
  std::string lower = stored;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return !lower.ends_with(".thumb");
}

// Nanoseconds count only when the seconds tie: {5, 900} is not newer than {6, 100}. Equal times
// give false, so a thumbnail with exactly its image's time stays current.
bool newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

std::string case_file_path(const std::string& case_dir, std::string stored) {
  std::replace(stored.begin(), stored.end(), '\\', '/');
  return join_case_path(case_dir, stored);
}

bool thumbnail_outdated(const std::string& case_dir, const std::string& image_rel_path,
                        const std::string& stored_thumb) {
  if (!usable_stored_thumb(stored_thumb)) return true;
  struct stat thumb, image;
  if (::stat(case_file_path(case_dir, stored_thumb).c_str(), &thumb) != 0) return true;
  // Without a readable image there is nothing to make a new thumbnail from, so the existing one is
  // kept. The thumbnail is tested first: when both files are missing the answer is true.
  if (::stat(case_file_path(case_dir, image_rel_path).c_str(), &image) != 0) return false;
  return newer(image.st_mtim, thumb.st_mtim);
}

std::optional<std::string> make_thumbnail_png(const std::filesystem::path& image_path) {
  // The header is checked before the file is read whole, so a huge or
  // hostile file costs no more than its header.
  auto image = decode_image_file(image_path);
  if (!image.ok()) return std::nullopt;
  std::optional<ThumbSize> size = thumbnail_size(image->width, image->height, kThumbWidth);
  if (!size) return std::nullopt;
  // An image already at the computed size skips the filter and is encoded with its decoded pixels.
  if (size->width != image->width || size->height != image->height)
    image = resize_triangle(image.value(), size->width, size->height);
  auto png = encode_png(image.value());
  if (!png.ok()) return std::nullopt;
  return std::move(png).value();
}

bool store_thumbnail(const std::filesystem::path& case_dir, const std::filesystem::path& thumb_path,
                     const std::string& png) {
  // The order matters: replace_file must not run for a path outside the case.
  return path_inside_case(case_dir, thumb_path) && replace_file(thumb_path, png).ok();
}

}  // namespace vellicor
