/*
 * Wraps a Reply in the JSON envelope of the channel and writes JSON as the channel's text.
 */
#include "app/command_channel.h"

namespace vellicor {

// Works on a copy, which the rvalue form may empty, so this reply keeps its value and text.
json Reply::envelope() const& {
  Reply copy = *this;
  return std::move(copy).envelope();
}

json Reply::envelope() && {
  json out = json::object();
  switch (kind) {
    case Kind::Ok:
      out["ok"] = true;
      out["value"] = std::move(value);
      break;
    case Kind::Error:
      out["ok"] = false;
      out["error"] = app_error_to_json(error);
      break;
    case Kind::Rejected:
      out["ok"] = false;
      out["error"] = std::move(text);
      break;
  }
  return out;
}

std::string channel_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string command_not_found_text(const std::string& name) { return "Command " + name + " not found"; }

}  // namespace vellicor
