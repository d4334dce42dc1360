// Names the document tools share for the pictures of a package.
#pragma once

#include <string_view>

namespace vellicor {

// The folder of a package's pictures.
inline constexpr std::string_view kMediaPrefix = "word/media/";
// The failure when a package stores no picture at all.
inline constexpr std::string_view kNoMediaText = "docx 内没有找到图片（word/media 为空）";

// A picture entry: under word/media/ and not a folder entry.
inline bool is_media_entry(std::string_view name) { return name.starts_with(kMediaPrefix) && !name.ends_with('/'); }

// The part of an entry name or target after its last '/' (all of it
// without one).
inline std::string_view last_component(std::string_view name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace vellicor
