// The command channel between the page (or the command-line driver) and the
// core: an invoke carries a command name, a payload and a responder that
// receives exactly one Reply.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/result.h"

namespace vellicor {

// The arguments of a call: as a rule a JSON object; the channel can also
// deliver raw bytes.
struct Payload {
  bool is_bytes = false;
  json value;                       // when !is_bytes
  std::vector<std::uint8_t> bytes;  // when is_bytes

  static Payload of_json(json v) { return Payload{false, std::move(v), {}}; }
  static Payload of_bytes(std::vector<std::uint8_t> b) { return Payload{true, json(), std::move(b)}; }
};

// One answer: a JSON value, an AppError, or a plain rejection text (argument
// failures and unknown names are answered as plain text, not AppError).
struct Reply {
  enum class Kind { Ok, Error, Rejected };
  Kind kind = Kind::Ok;
  json value;
  AppError error;
  std::string text;

  static Reply ok(json v = nullptr) { return Reply{Kind::Ok, std::move(v), {}, {}}; }
  static Reply fail(AppError e) { return Reply{Kind::Error, nullptr, std::move(e), {}}; }
  static Reply reject(std::string t) { return Reply{Kind::Rejected, nullptr, {}, std::move(t)}; }

  template <class T>
  static Reply from(Result<T> r) {
    if (!r.ok()) return fail(std::move(r).error());
    if constexpr (std::is_same_v<T, json>) return ok(std::move(r).value());
    else return ok(json(std::move(r).value()));
  }
  static Reply from(Status r) { return r.ok() ? ok(nullptr) : fail(std::move(r).error()); }

  // The channel envelope: {"ok":true,"value":v} or {"ok":false,"error":e},
  // where e is the AppError object or the rejection text. The form for a
  // reply about to be dropped moves the value into the envelope instead of
  // copying it (a list of thousands of records is copied node by node).
  json envelope() const&;
  json envelope() &&;
};

using Responder = std::function<void(Reply)>;

struct Invoke {
  std::string name;
  Payload payload;
  Responder respond;
  std::string window;  // label of the calling window ("main", "viewer"; "" outside a window)
};

// A JSON value as the channel's compact text. Texts that are not valid UTF-8
// (a command name or a file name may hold any bytes) are written with U+FFFD
// in place of each bad sequence instead of failing.
std::string channel_text(const json& value);

// The text the channel answers for a name that no command matches.
std::string command_not_found_text(const std::string& name);

}  // namespace vellicor
