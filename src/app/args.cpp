/*
 * Decides whether a call's payload fits the arguments its command declares, and words the refusal
 * when it does not. check_args walks the command's row, finds each key in the payload and passes
 * the value to arg_type_mismatch, which picks the rule for the declared type; lists come back to
 * it once per item. A mismatch travels up as text and is wrapped with key and command name at the
 * end, so the inner helpers know nothing of either. The functions keep no state; an empty optional
 * means the value fits. check_declared_arg guards the other side, the keys a command body reads.
 */
#include "app/args.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/stderr_line.h"
#include "app/json_depth.h"

namespace vellicor {
namespace {

const char* expected_text(ArgType type) {
  switch (type) {
    case ArgType::String:
    case ArgType::Path:
      return "a string";
    case ArgType::Bool:
      return "a boolean";
    case ArgType::U8:
      return "u8";
    case ArgType::U16:
      return "u16";
    case ArgType::U32:
      return "u32";
    case ArgType::U64:
      return "u64";
    case ArgType::I32:
      return "i32";
    case ArgType::I64:
      return "i64";
    case ArgType::F32:
      return "f32";
    case ArgType::F64:
      return "f64";
    case ArgType::StringList:
    case ArgType::PathList:
    case ArgType::I64List:
    case ArgType::U32List:
      return "a sequence";
    case ArgType::Json:
      return "any valid JSON value";
  }
  return "a value";
}

// A float as the JSON reader prints it in messages: always with a decimal point.
std::string float_text(double v) {
  // NaN and the infinities are handled first because dump writes them as null.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  std::string s = json(v).dump();
  // An exponent already marks the text as a float, so 1e+20 gets no ".0" added.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

// "integer `5`", "string \"x\"", "sequence", ... as the JSON reader names the
// kind of value it found.
std::string unexpected_text(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case json::value_t::number_integer:
      return "integer `" + std::to_string(v.get<std::int64_t>()) + "`";
    case json::value_t::number_unsigned:
      return "integer `" + std::to_string(v.get<std::uint64_t>()) + "`";
    case json::value_t::number_float:
      return "floating point `" + float_text(v.get<double>()) + "`";
    // Bytes that are not UTF-8 are shown as U+FFFD rather than failing the message.
    case json::value_t::string:
      return "string " + v.dump(-1, ' ', false, json::error_handler_t::replace);
    case json::value_t::array:
      return "sequence";
    case json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

std::string invalid_type(const json& v, ArgType type) {
  return "invalid type: " + unexpected_text(v) + ", expected " + expected_text(type);
}

// The stored kind counts, not the value: 5.0 is a float and is refused as an invalid type even for
// an integer argument. A whole number outside lo..hi, both inclusive, gets the invalid value text
// instead, so 256 for U8 gives "invalid value: integer `256`, expected u8".
std::optional<std::string> integer_mismatch(const json& v, ArgType type, long double lo, long double hi) {
  if (!v.is_number_integer()) return invalid_type(v, type);
  // Signed and unsigned values are read by their own kind and brought to one type, so -1 compares
  // below a bound of 0 instead of wrapping round to a large number.
  long double x = v.is_number_unsigned() ? static_cast<long double>(v.get<std::uint64_t>())
                                         : static_cast<long double>(v.get<std::int64_t>());
  if (x < lo || x > hi) return "invalid value: " + unexpected_text(v) + ", expected " + expected_text(type);
  return std::nullopt;
}

// Stops at the first item that does not fit, and the text names that item rather than the list:
// [1,"x"] as I64List gives "invalid type: string "x", expected i64". An empty array fits every
// list type.
std::optional<std::string> list_mismatch(const json& v, ArgType list_type, ArgType item_type) {
  if (!v.is_array()) return invalid_type(v, list_type);
  for (const auto& item : v)
    if (auto m = arg_type_mismatch(item, item_type)) return m;
  return std::nullopt;
}

}  // namespace

std::string json_unexpected_text(const json& value) { return unexpected_text(value); }

std::optional<std::string> arg_type_mismatch(const json& v, ArgType type) {
  switch (type) {
    case ArgType::String:
    case ArgType::Path:
      if (v.is_string()) return std::nullopt;
      return invalid_type(v, type);
    case ArgType::Bool:
      if (v.is_boolean()) return std::nullopt;
      return invalid_type(v, type);
    case ArgType::U8:
      return integer_mismatch(v, type, 0, 255);
    case ArgType::U16:
      return integer_mismatch(v, type, 0, 65535);
    case ArgType::U32:
      return integer_mismatch(v, type, 0, 4294967295.0L);
    case ArgType::U64:
      return integer_mismatch(v, type, 0, 18446744073709551615.0L);
    case ArgType::I32:
      return integer_mismatch(v, type, -2147483648.0L, 2147483647.0L);
    case ArgType::I64:
      return integer_mismatch(v, type, -9223372036854775808.0L, 9223372036854775807.0L);
    case ArgType::F32:
    case ArgType::F64:
      // Whole numbers are accepted too, so 5 fits a float argument although 5.0 does not fit an
      // integer one.
      if (v.is_number()) return std::nullopt;
      return invalid_type(v, type);
    case ArgType::StringList:
    case ArgType::PathList:
      return list_mismatch(v, type, ArgType::String);
    case ArgType::I64List:
      return list_mismatch(v, type, ArgType::I64);
    case ArgType::U32List:
      return list_mismatch(v, type, ArgType::U32);
    case ArgType::Json:
      // Every kind of value is welcome here, null included, so depth is the one thing left to
      // refuse.
      if (json_nests_deeper(v)) return json_too_deep_text();
      return std::nullopt;
  }
  return std::nullopt;
}

std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason) {
  std::string out = "invalid args `";
  out.append(key).append("` for command `").append(command).append("`: ").append(reason);
  return out;
}

// Keys in the payload that the row does not list are passed over without an error.
std::optional<std::string> check_args(const CommandSpec& spec, const Payload& payload) {
  for (const ArgSpec& arg : spec.args) {
    const std::string key(arg.key);
    const std::string name(spec.name);
    // Tested inside the loop, so a bytes payload fails on the first argument, even an optional
    // one, while a command without arguments accepts it.
    if (payload.is_bytes) {
      return invalid_args_text(
          key, name, "command " + name + " expected a value for key " + key + " but the IPC call used a bytes payload");
    }
    const json& obj = payload.value;
    auto it = obj.is_object() ? obj.find(key) : obj.end();
    // A payload that is not an object counts as lacking every key. This must be settled before it
    // is dereferenced below.
    bool missing = !obj.is_object() || it == obj.end();
    if (arg.presence == ArgPresence::Optional) {
      // Null stands for absent only for optional arguments. For a required String it goes on to
      // the type check and gives "invalid type: null, expected a string".
      if (missing || it->is_null()) continue;
    } else if (missing) {
      return invalid_args_text(key, name, "command " + name + " missing required key " + key);
    }
    if (auto mismatch = arg_type_mismatch(*it, arg.type)) return invalid_args_text(key, name, *mismatch);
  }
  return std::nullopt;
}

bool declares_arg(const CommandSpec& spec, std::string_view key) {
  for (const ArgSpec& arg : spec.args)
    if (arg.key == key) return true;
  return false;
}

void check_declared_arg(const CommandSpec& spec, std::string_view key) {
  if (declares_arg(spec, key)) return;
  // Written before the abort, which ends the process without running destructors.
  write_stderr_line("command " + std::string(spec.name) + " read key " + std::string(key) +
                    ", which its routing table row does not list");
  std::abort();
}

}  // namespace vellicor
