// Trimming of Unicode White_Space (U+0009..U+000D, U+0020, U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) from the
// ends of UTF-8 text. Ill-formed bytes are never white space and are kept.
#pragma once

#include <string_view>

namespace vellicor {

std::string_view trim_white_space(std::string_view text);
std::string_view trim_start_white_space(std::string_view text);
std::string_view trim_end_white_space(std::string_view text);

}  // namespace vellicor
