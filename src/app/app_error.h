// AppError: the one error type of the command channel, and now_ms, the
// wall-clock stamp used for every stored time stamp and log line.
//
// An AppError owns its code (FAMILY.REASON from the fixed vocabulary), its
// params (null, or a JSON object) and its detail text. It is moved to the
// caller, never shared.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace vellicor {

// Every JSON value of the program keeps its members in insertion order (the
// order in which records write them, or the order of the parsed text), since
// replies and stored records have a fixed key order.
using json = nlohmann::ordered_json;

struct AppError {
  std::string code;
  json params;  // null, or an object ("path", "url" or "name")
  std::string detail;

  bool operator==(const AppError&) const = default;
};

// An error with null params.
AppError app_error_new(std::string code, std::string detail);
// An error with the given params (in practice an object with one member).
AppError app_error_with_params(std::string code, std::string detail, json params);
// A file-system failure: params {"path": path}.
AppError app_error_with_path(std::string code, std::string detail, const std::string& path);

// JSON form for the page: {"code","detail"[,"params"]}; a null params is left
// out entirely. Members are written in sorted key order: code, detail, params.
json app_error_to_json(const AppError& error);
// Reads the JSON form back; answers false when the value is not one.
bool app_error_from_json(const json& value, AppError& out);
// "CODE: detail", nothing before or after.
std::string app_error_display(const AppError& error);
// AppError { code: "..", params: Null, detail: ".." } for the boot-error report.
std::string app_error_debug(const AppError& error);

// Milliseconds since 1970-01-01 UTC, truncated; a clock before 1970 gives 0.
std::uint64_t now_ms();

}  // namespace vellicor
