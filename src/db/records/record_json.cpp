/*
 * Holds the parts of JSON reading and writing that are the same for every record type: key
 * sorting, the 64-bit integer check and the failure texts. The header's templates call these while
 * they walk a field table. One sort serves both directions: it decides which bad value of an
 * object is reported first, and it orders the keys of written JSON values.
 */
#include "db/records/record_json.h"

#include <algorithm>

#include "app/args.h"

namespace vellicor {

std::string invalid_type_text(const json& value, std::string_view expected) {
  std::string out = "invalid type: " + json_unexpected_text(value) + ", expected ";
  out.append(expected);
  return out;
}

json canonical_json(const json& value) {
  if (value.is_array()) {
    json out = json::array();
    for (const json& item : value) out.push_back(canonical_json(item));
    return out;
  }
  if (!value.is_object()) return value;
  json out = json::object();
  // Objects keep insertion order, so adding the members sorted is what orders the result:
  // {"b":1,"a":2} becomes {"a":2,"b":1}.
  for (const auto& [key, member] : record_detail::sorted_members(value))
    out[std::string(key)] = canonical_json(*member);
  return out;
}

ReadFailure FieldCodec<std::int64_t>::read(const json& v, std::int64_t& out) {
  if (!v.is_number_integer()) return invalid_type_text(v, "i64");
  // A parsed non-negative integer is held as unsigned; without this test 9223372036854775808 would
  // wrap to a negative number.
  if (v.is_number_unsigned() &&
      v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return "invalid value: " + json_unexpected_text(v) + ", expected i64";
  out = v.get<std::int64_t>();
  return std::nullopt;
}

namespace record_detail {

std::string missing_field_text(std::string_view key) {
  std::string out = "missing field `";
  out.append(key).append("`");
  return out;
}

std::string invalid_length_text(std::size_t length, std::string_view expected) {
  std::string out = "invalid length " + std::to_string(length) + ", expected ";
  out.append(expected);
  return out;
}

std::string struct_text(std::string_view name) {
  std::string out = "struct ";
  out.append(name);
  return out;
}

std::string struct_with_text(std::string_view name, std::size_t fields) {
  return struct_text(name) + " with " + std::to_string(fields) + " elements";
}

// The views and pointers refer into `object`, which must outlive the result unchanged.
std::vector<std::pair<std::string_view, const json*>> sorted_members(const json& object) {
  std::vector<std::pair<std::string_view, const json*>> members;
  for (auto it = object.begin(); it != object.end(); ++it) members.emplace_back(it.key(), &it.value());
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return members;
}

}  // namespace record_detail
}  // namespace vellicor
