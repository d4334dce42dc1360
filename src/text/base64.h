// Standard base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#pragma once

#include <string>
#include <string_view>

namespace vellicor {

std::string base64_encode(std::string_view bytes);

}  // namespace vellicor
