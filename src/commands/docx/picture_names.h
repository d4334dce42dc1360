// The file names extract_docx_images_to gives the pictures it writes into a
// folder: the caption (or the picture's running number) and the extension
// of the relationship target, unique within the call.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace vellicor {

class PictureNamer {
 public:
  // The name of the next picture (its running number grows by one, from 1):
  // base = caption, or the number when the caption is empty; extension =
  // "." and the text after the last dot of the target's last component
  // (".png" when it has none, or one longer than 32 bytes). A base already
  // handed out gets "_2", "_3", ...; a name is_safe_file_name refuses falls
  // back to the number, made unique the same way. Names stay within 255
  // bytes: where base, suffix and extension do not fit, the base is cut at
  // a character boundary by as much as they need.
  std::string next(std::string_view caption, std::string_view target);

 private:
  std::string unique(const std::string& base, const std::string& ext);
  std::set<std::string> given_;
  std::uint64_t number_ = 0;
};

}  // namespace vellicor
