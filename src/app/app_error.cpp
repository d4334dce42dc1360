/*
 * Builds the command channel's errors, converts them to and from JSON, prints them as text, and
 * reads the wall clock. The three constructors only fill the fields and differ in what they put
 * into params. A null params is dropped on the way out and restored as null when the member is
 * absent on the way in, so an error survives the round trip.
 */
#include "app/app_error.h"

#include <chrono>
#include <time.h>

namespace vellicor {

AppError app_error_new(std::string code, std::string detail) {
  return AppError{std::move(code), json(nullptr), std::move(detail)};
}

AppError app_error_with_params(std::string code, std::string detail, json params) {
  return AppError{std::move(code), std::move(params), std::move(detail)};
}

AppError app_error_with_path(std::string code, std::string detail, const std::string& path) {
  // The doubled braces make an object with one member; single braces would make the array ["path",
  // path].
  return AppError{std::move(code), json{{"path", path}}, std::move(detail)};
}

json app_error_to_json(const AppError& error) {
  json out = json::object();
  out["code"] = error.code;
  out["detail"] = error.detail;
  if (!error.params.is_null()) out["params"] = error.params;
  return out;
}

// Both required members are checked before anything is written, so out is untouched when the
// answer is false.
bool app_error_from_json(const json& value, AppError& out) {
  if (!value.is_object()) return false;
  auto code = value.find("code");
  auto detail = value.find("detail");
  if (code == value.end() || !code->is_string() || detail == value.end() || !detail->is_string()) return false;
  out.code = code->get<std::string>();
  out.detail = detail->get<std::string>();
  auto params = value.find("params");
  // Absent params reset the field to null, so a reused out keeps nothing of an earlier error.
  out.params = params == value.end() ? json(nullptr) : *params;
  return true;
}

std::string app_error_display(const AppError& error) { return error.code + ": " + error.detail; }

namespace {

// Debug notation of a JSON value: Null, Bool(true), Number(1), String("x"),
// Array [..], Object {"k": ..}.
std::string debug_value(const json& v) {
  // Recurses through arrays and objects: {"n":[1,true]} becomes Object {"n": Array [Number(1),
  // Bool(true)]}.
  switch (v.type()) {
    case json::value_t::null:
      return "Null";
    case json::value_t::boolean:
      return std::string("Bool(") + (v.get<bool>() ? "true" : "false") + ")";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "Number(" + v.dump() + ")";
    case json::value_t::string:
      return "String(" + v.dump() + ")";
    case json::value_t::array: {
      std::string s = "Array [";
      bool first = true;
      for (const auto& item : v) {
        s += first ? "" : ", ";
        first = false;
        s += debug_value(item);
      }
      return s + "]";
    }
    case json::value_t::object: {
      std::string s = "Object {";
      bool first = true;
      for (const auto& [k, item] : v.items()) {
        s += first ? "" : ", ";
        first = false;
        s += json(k).dump() + ": " + debug_value(item);
      }
      return s + "}";
    }
    default:
      return v.dump();
  }
}

}  // namespace

std::string app_error_debug(const AppError& error) {
  return "AppError { code: " + json(error.code).dump() + ", params: " + debug_value(error.params) +
         ", detail: " + json(error.detail).dump() + " }";
}

std::uint64_t now_ms() {
  struct timespec ts {};
  // The sign is tested before the cast below, which would turn negative seconds into a huge stamp.
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0 || ts.tv_sec < 0) return 0;
  // Integer division truncates: 3 s and 456789000 ns give 3000 + 456 = 3456.
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

}  // namespace vellicor
