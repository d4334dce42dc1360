// Whether a text holds a part anywhere (the standard strings gain contains()
// only in C++23).
#pragma once

#include <string_view>

namespace vellicor {

inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace vellicor
