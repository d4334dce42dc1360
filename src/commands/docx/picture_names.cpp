/*
 * Builds a file name from caption or number plus the target's extension, then records it in given_
 * so that later calls on the same PictureNamer avoid it.
 */
#include "commands/docx/picture_names.h"

#include "commands/docx/media_names.h"
#include "fs/path_safety.h"

namespace vellicor {
namespace {

constexpr std::size_t kNameMax = 255;
constexpr std::size_t kExtensionMax = 32;

std::string picture_extension(std::string_view target) {
  std::string_view last = last_component(target);
  std::size_t dot = last.rfind('.');
  if (dot == std::string_view::npos || last.size() - dot > kExtensionMax) return ".png";
  return std::string(last.substr(dot));
}

// The text cut to at most `limit` bytes without splitting a UTF-8 character.
std::string cut_bytes(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[end] is the first byte dropped; while it is a continuation byte, the cut would split a
  // character. "abcé" with limit 4 becomes "abc".
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

}  // namespace

std::string PictureNamer::unique(const std::string& base, const std::string& ext) {
  // The base gives up only the bytes the suffix and extension need.
  auto candidate = [&](const std::string& suffix) {
    // Cannot underflow: ext has at most 32 bytes and a suffix at most 21.
    return cut_bytes(base, kNameMax - ext.size() - suffix.size()) + suffix + ext;
  };
  std::string name = candidate("");
  for (std::uint64_t k = 2; given_.count(name); ++k) name = candidate("_" + std::to_string(k));
  return name;
}

std::string PictureNamer::next(std::string_view caption, std::string_view target) {
  ++number_;
  std::string ext = picture_extension(target);
  std::string number = std::to_string(number_);
  std::string name = unique(caption.empty() ? number : std::string(caption), ext);
  auto safe = is_safe_file_name(name);
  // A name that the check would alter counts as refused too. The number also goes through
  // unique(), since an earlier caption may have been that number.
  if (!safe || *safe != name) name = unique(number, ext);
  given_.insert(name);
  return name;
}

}  // namespace vellicor
