// The JSON form shared by every record of the case database: one strict
// reader and one writer, both driven by a record's field table.
//
// Reading (read_record<R>) takes an already-parsed JSON value:
//   - an object: keys are matched byte for byte; keys the record does not
//     define are skipped whatever their value; the defined keys are visited
//     in ascending byte order and the first value that does not read ends
//     reading with its text; only then are the fields checked in declaration
//     order, and the first required one that is absent fails with
//     "missing field `KEY`". An optional field that is absent has no value, a
//     defaulted one takes its default. (A key repeated in the request text has
//     already been reduced to its last value by the parser.)
//   - an array: element i is field i. When the array ends before field i the
//     text is "invalid length i, expected struct NAME with N elements" (a
//     defaulted field takes its default instead); extra elements give
//     "invalid length LEN, expected fewer elements in array".
//   - anything else: "invalid type: ..., expected struct NAME".
// Field kinds: text takes only a string ("a string"); boolean only true or
// false ("a boolean"); integer only a JSON integer ("i64"), one above the
// signed 64-bit range gives "invalid value: integer `N`, expected i64";
// number any JSON number ("f64"); a JSON value anything, null included; a
// nullable field reads null as no value; a list must be an array
// ("a sequence") and its elements are read in order.
//
// Writing (write_record<R>) gives an object with every key in declaration
// order, a field without value as null; objects held in JSON value fields are
// written with their keys in ascending byte order, at every depth. A number
// that is not finite is written as null when the value is serialised.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_error.h"
#include "app/result.h"

namespace vellicor {

// Every record type specialises this with `static constexpr std::string_view
// name` (e.g. "Video") and `static std::span<const FieldSpec<R>> fields()`.
template <class R>
struct RecordSchema;

template <class R>
concept JsonRecord = requires {
  { RecordSchema<R>::name } -> std::convertible_to<std::string_view>;
  RecordSchema<R>::fields();
};

enum class FieldPresence { Required, Optional, Defaulted };

using ReadFailure = std::optional<std::string>;  // nullopt: the value was read

// The "invalid type" text for a value that is not of the expected kind.
std::string invalid_type_text(const json& value, std::string_view expected);
// The value with the members of every object, at every depth, in ascending
// byte order of their keys.
json canonical_json(const json& value);

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<std::string> {
  static constexpr FieldPresence presence = FieldPresence::Required;
  static ReadFailure read(const json& v, std::string& out) {
    if (!v.is_string()) return invalid_type_text(v, "a string");
    out = v.get<std::string>();
    return std::nullopt;
  }
  static json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static constexpr FieldPresence presence = FieldPresence::Required;
  static ReadFailure read(const json& v, bool& out) {
    if (!v.is_boolean()) return invalid_type_text(v, "a boolean");
    out = v.get<bool>();
    return std::nullopt;
  }
  static json write(bool v) { return v; }
};

template <>
struct FieldCodec<std::int64_t> {
  static constexpr FieldPresence presence = FieldPresence::Required;
  static ReadFailure read(const json& v, std::int64_t& out);
  static json write(std::int64_t v) { return v; }
};

template <>
struct FieldCodec<double> {
  static constexpr FieldPresence presence = FieldPresence::Required;
  static ReadFailure read(const json& v, double& out) {
    if (!v.is_number()) return invalid_type_text(v, "f64");
    out = v.get<double>();
    return std::nullopt;
  }
  static json write(double v) { return v; }
};

// A JSON value field: accepts anything and keeps it.
template <>
struct FieldCodec<json> {
  static constexpr FieldPresence presence = FieldPresence::Required;
  static ReadFailure read(const json& v, json& out) {
    out = v;
    return std::nullopt;
  }
  static json write(const json& v) { return canonical_json(v); }
};

// A nullable field: null (or absence) is no value.
template <class T>
struct FieldCodec<std::optional<T>> {
  static constexpr FieldPresence presence = FieldPresence::Optional;
  static ReadFailure read(const json& v, std::optional<T>& out) {
    if (v.is_null()) {
      out.reset();
      return std::nullopt;
    }
    T value{};
    if (auto failure = FieldCodec<T>::read(v, value)) return failure;
    out = std::move(value);
    return std::nullopt;
  }
  static json write(const std::optional<T>& v) { return v ? FieldCodec<T>::write(*v) : json(nullptr); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr FieldPresence presence = FieldPresence::Required;
  static ReadFailure read(const json& v, std::vector<T>& out) {
    if (!v.is_array()) return invalid_type_text(v, "a sequence");
    out.clear();
    out.reserve(v.size());
    for (const json& item : v) {
      T value{};
      if (auto failure = FieldCodec<T>::read(item, value)) return failure;
      out.push_back(std::move(value));
    }
    return std::nullopt;
  }
  static json write(const std::vector<T>& v) {
    json out = json::array();
    out.get_ref<json::array_t&>().reserve(v.size());
    for (const T& item : v) out.push_back(FieldCodec<T>::write(item));
    return out;
  }
};

class Row;       // db/connection.h
class SqlParam;  // db/connection.h

template <class R>
struct FieldSpec {
  std::string_view key;
  FieldPresence presence;
  std::function<ReadFailure(const json&, R&)> read;
  std::function<json(const R&)> write;
  std::function<void(R&)> set_default;  // Defaulted fields only
  // The field's column in the case database (a column name or an SQL
  // expression) and its reader, given the row and the column's index;
  // empty for a field that has no column (record_columns.h).
  std::string_view column = {};
  std::function<Result<void, std::string>(const Row&, int, R&)> from_column = {};
  // The stored column a whole-record write sets (empty for a field whose
  // column is derived by an expression) and its writer, which appends the
  // field's value as that column's parameter (column_values.h).
  std::string_view stored_column = {};
  std::function<void(const R&, std::vector<SqlParam>&)> to_column = {};
};

// A field whose kind follows from the member's type.
template <class R, class T>
FieldSpec<R> field(std::string_view key, T R::*member) {
  return FieldSpec<R>{key,
                      FieldCodec<T>::presence,
                      [member](const json& v, R& r) { return FieldCodec<T>::read(v, r.*member); },
                      [member](const R& r) { return FieldCodec<T>::write(r.*member); },
                      {}};
}

// A text field that takes `fallback` when it is left out.
template <class R>
FieldSpec<R> defaulted_field(std::string_view key, std::string R::*member, std::string fallback) {
  FieldSpec<R> spec = field(key, member);
  spec.presence = FieldPresence::Defaulted;
  spec.set_default = [member, fallback](R& r) { r.*member = fallback; };
  return spec;
}

namespace record_detail {
std::string missing_field_text(std::string_view key);
std::string invalid_length_text(std::size_t length, std::string_view expected);
std::string struct_text(std::string_view name);
std::string struct_with_text(std::string_view name, std::size_t fields);
// The defined keys of an object, as (key, value) in ascending byte order.
std::vector<std::pair<std::string_view, const json*>> sorted_members(const json& object);
}  // namespace record_detail

template <JsonRecord R>
Result<R, std::string> read_record(const json& value) {
  using Schema = RecordSchema<R>;
  const std::span<const FieldSpec<R>> fields = Schema::fields();
  R record{};
  if (value.is_object()) {
    std::vector<bool> seen(fields.size(), false);
    for (const auto& [key, member] : record_detail::sorted_members(value)) {
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key != key) continue;
        if (auto failure = fields[i].read(*member, record)) return err(std::move(*failure));
        seen[i] = true;
        break;
      }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (seen[i]) continue;
      switch (fields[i].presence) {
        case FieldPresence::Required:
          return err(record_detail::missing_field_text(fields[i].key));
        case FieldPresence::Optional:
          fields[i].read(json(nullptr), record);
          break;
        case FieldPresence::Defaulted:
          fields[i].set_default(record);
          break;
      }
    }
    return record;
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i >= value.size()) {
        if (fields[i].presence == FieldPresence::Defaulted) {
          fields[i].set_default(record);
          continue;
        }
        return err(record_detail::invalid_length_text(i, record_detail::struct_with_text(Schema::name, fields.size())));
      }
      if (auto failure = fields[i].read(value[i], record)) return err(std::move(*failure));
    }
    if (value.size() > fields.size())
      return err(record_detail::invalid_length_text(value.size(), "fewer elements in array"));
    return record;
  }
  return err(invalid_type_text(value, record_detail::struct_text(Schema::name)));
}

template <JsonRecord R>
json write_record(const R& record) {
  const auto fields = RecordSchema<R>::fields();
  json out = json::object();
  // One allocation for the members instead of one for every doubling.
  out.get_ref<json::object_t&>().reserve(fields.size());
  for (const FieldSpec<R>& spec : fields) out[std::string(spec.key)] = spec.write(record);
  return out;
}

// A nested record (an element of a list field, or a record-valued field).
template <JsonRecord R>
struct FieldCodec<R> {
  static constexpr FieldPresence presence = FieldPresence::Required;
  static ReadFailure read(const json& v, R& out) {
    auto read = read_record<R>(v);
    if (!read.ok()) return std::move(read).error();
    out = std::move(read).value();
    return std::nullopt;
  }
  static json write(const R& v) { return write_record(v); }
};

// A list argument: a JSON array whose elements are read as R in order; the
// first failing element fails the whole list.
template <JsonRecord R>
Result<std::vector<R>, std::string> read_record_list(const json& value) {
  std::vector<R> out;
  if (auto failure = FieldCodec<std::vector<R>>::read(value, out)) return err(std::move(*failure));
  return out;
}

template <JsonRecord R>
json write_record_list(const std::vector<R>& records) {
  return FieldCodec<std::vector<R>>::write(records);
}

}  // namespace vellicor
