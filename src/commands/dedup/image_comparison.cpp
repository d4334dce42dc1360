/*
 * Compares image files by difference hash, byte size and the time in their names, and answers
 * JSON. Both commands hash first and read sizes afterwards, and the first failing step ends the
 * command through TRY. compare_images takes two given files; dedup_check_new first picks the
 * newest other image from the folder listing and then compares new_path against it. The hashes
 * pass through hash_text before hash_similarity gets them.
 */
#include "commands/dedup/image_comparison.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>

#include "commands/dedup/dhash.h"
#include "commands/dedup/folder_images.h"
#include "commands/dedup/image_dhash.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

// The size of the file at path, or DEDUP.READ_FAILED naming it.
Result<std::uint64_t> named_file_size(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return app_error_with_path("DEDUP.READ_FAILED", os_error_text(errno), path_text(path));
  return static_cast<std::uint64_t>(st.st_size);
}

double size_ratio(std::uint64_t a, std::uint64_t b) {
  return b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b);
}

// A decimal number as Rust's f64 parser reads it: an optional sign, digits
// with an optional point and exponent, or inf / infinity / nan in any case;
// nothing else, not even white space.
std::optional<double> parse_decimal(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
  // from_chars reads a minus sign but no plus, so one sign is taken off above and a second, as in
  // "--5", is refused here. The parenthesis is refused because from_chars would accept "nan(1)".
  if (body.empty() || body.front() == '+' || body.front() == '-' || body.find('(') != std::string_view::npos)
    return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // The end check refuses trailing text: "12.5s" stops at the s.
  if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return text.front() == '-' ? -value : value;
}

}  // namespace

std::optional<double> time_from_file_name(std::string_view path) {
  // Cutting to the last component first keeps an "@" in a folder name from counting.
  const std::size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (!is_valid_utf8(name)) return std::nullopt;
  const std::size_t at = name.find_last_of('@');
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = name.substr(at + 1);
  const std::size_t dot = rest.find_last_of('.');
  if (dot != std::string_view::npos) rest = rest.substr(0, dot);
  return parse_decimal(rest);
}

Result<json> compare_images(const std::string& a, const std::string& b) {
  const ImageHash ha = TRY(image_dhash(a));
  const ImageHash hb = TRY(image_dhash(b));
  const std::uint64_t a_size = TRY(named_file_size(a));
  const std::uint64_t b_size = TRY(named_file_size(b));
  return json{{"similarity", hash_similarity(hash_text(ha.hash), hash_text(hb.hash))},
              {"sizeRatio", size_ratio(a_size, b_size)},
              {"aSize", a_size},
              {"bSize", b_size}};
}

Result<json> dedup_check_new(const std::string& dir, const std::string& new_path) {
  const std::vector<FolderImage> images = TRY(list_folder_images(dir));
  const FolderImage* kept = nullptr;
  struct timespec kept_time {};
  for (const FolderImage& image : images) {
    // Compared as text, so new_path is left out only when it is spelled as the listing builds it,
    // folder joined with name.
    if (image.path == new_path) continue;
    struct stat st {};
    if (::stat(image.file.c_str(), &st) != 0)
      return app_error_new("DEDUP.READ_FAILED", "读取文件信息失败: " + os_error_text(errno));
    const struct timespec t = st.st_mtim;
    if (!kept || t.tv_sec > kept_time.tv_sec || (t.tv_sec == kept_time.tv_sec && t.tv_nsec > kept_time.tv_nsec)) {
      // Points into images, which is const and outlives every use of kept.
      kept = &image;
      kept_time = t;
    }
  }
  if (!kept) return json(nullptr);
  const ImageHash new_hash = TRY(image_dhash(new_path));
  const ImageHash prev_hash = TRY(image_dhash(kept->file));
  const double similarity = hash_similarity(hash_text(new_hash.hash), hash_text(prev_hash.hash));
  const std::uint64_t new_size = TRY(named_file_size(new_path));
  const std::uint64_t prev_size = TRY(named_file_size(kept->file));
  const std::optional<double> new_time = time_from_file_name(new_path);
  const std::optional<double> prev_time = time_from_file_name(kept->path);
  // Times 12.50 and 12.504 count as the same, 12.50 and 12.51 do not. If either is nan, or both
  // are the same infinity, the difference is nan and the test is false.
  const bool time_same = new_time && prev_time && std::abs(*new_time - *prev_time) < 0.005;
  return json{{"prevName", kept->name},
              {"prevPath", kept->path},
              {"similarity", similarity},
              {"sizeRatio", size_ratio(new_size, prev_size)},
              {"timeSame", time_same}};
}

}  // namespace vellicor
