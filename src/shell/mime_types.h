// The content types that the shell's schemes answer, by file extension
// (compared without regard to ASCII case). An extension outside the table,
// or a name without one, is "application/octet-stream".
#pragma once

#include <string_view>

namespace vellicor {

std::string_view mime_type_for_path(std::string_view path);

}  // namespace vellicor
