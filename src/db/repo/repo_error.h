// Coded repository failure texts: a code (FAMILY.REASON, never holding "|"),
// a vertical bar, and a message, with nothing between them. Plain failure
// texts (the database layer's own messages) carry no code.
#pragma once

#include <string>
#include <string_view>

namespace vellicor {

inline std::string repo_err(std::string_view code, std::string message) {
  std::string out(code);
  out += '|';
  out += message;
  return out;
}

inline std::string repo_err_str(std::string_view code, std::string_view message) {
  return repo_err(code, std::string(message));
}

}  // namespace vellicor
