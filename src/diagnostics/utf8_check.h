// UTF-8 checks for texts read from files.
#pragma once

#include <cstddef>
#include <string_view>

namespace vellicor {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool utf8_well_formed(std::string_view s);

// Whether the byte continues a multi-byte character (10xxxxxx).
inline bool utf8_continuation_byte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace vellicor
