// Strict decoding of standard base64 (RFC 4648 alphabet with "+" and "/"):
// padding required and canonical, no white space inside, no trailing bits.
#pragma once

#include <string>
#include <string_view>

#include "app/result.h"

namespace vellicor {

// The decoded bytes, or the decoder's message:
//   "Invalid symbol B, offset I."       a byte outside the alphabet, or a
//                                       misplaced "=" (B its value in decimal)
//   "Invalid input length: N"           a final group of a single symbol
//   "Invalid padding"                   missing or excess "="
//   "Invalid last symbol B, offset I."  the last symbol carries trailing bits
// The empty text decodes to nothing.
Result<std::string, std::string> base64_decode_strict(std::string_view text);

// base64_decode_strict of text without the white space at both of its ends.
// Text that is nothing but white space is not base64: it is decoded as it
// stands and fails on its first symbol ("Invalid symbol 32, offset 0." for
// " "), so it can never stand for empty content. The empty text decodes to
// nothing.
Result<std::string, std::string> base64_decode_trimmed(std::string_view text);

}  // namespace vellicor
