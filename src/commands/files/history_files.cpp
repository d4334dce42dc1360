#include "commands/files/history_files.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <set>
#include <span>
#include <vector>

#include "app/args.h"
#include "commands/files/file_commands.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

struct FieldDef {
  std::string_view key;
  ArgType type;
  bool optional = false;
};

struct ToolDef {
  std::string_view file;
  std::string_view record;
  std::span<const FieldDef> fields;
};

constexpr FieldDef kRebuild[] = {
    {"input", ArgType::String}, {"output", ArgType::String}, {"startPage", ArgType::U32}, {"ts", ArgType::I64}};
constexpr FieldDef kMerge[] = {{"inputs", ArgType::StringList},
                               {"output", ArgType::String},
                               {"useFirstHeader", ArgType::Bool},
                               {"restartPageNum", ArgType::Bool},
                               {"ts", ArgType::I64}};
constexpr FieldDef kCompress[] = {{"input", ArgType::String},     {"output", ArgType::String},
                                  {"originalBytes", ArgType::U64}, {"compressedBytes", ArgType::U64},
                                  {"imageCount", ArgType::U64},    {"savedPercent", ArgType::F64},
                                  {"ts", ArgType::I64}};
constexpr FieldDef kGenDocx[] = {{"inputDir", ArgType::String},        {"count", ArgType::U64},
                                 {"pages", ArgType::U64},              {"output", ArgType::String},
                                 {"imageBytes", ArgType::U64, true},   {"docBytes", ArgType::U64, true},
                                 {"ts", ArgType::I64}};
constexpr FieldDef kExtract[] = {
    {"input", ArgType::String}, {"output", ArgType::String}, {"count", ArgType::U64}, {"ts", ArgType::I64}};

ToolDef tool_def(HistoryTool tool) {
  switch (tool) {
    case HistoryTool::Rebuild: return {"rebuild-history.json", "RebuildRecord", kRebuild};
    case HistoryTool::Merge: return {"merge-history.json", "MergeRecord", kMerge};
    case HistoryTool::Compress: return {"compress-history.json", "CompressRecord", kCompress};
    case HistoryTool::GenDocx: return {"gen-docx-history.json", "GenDocxRecord", kGenDocx};
    case HistoryTool::Extract: return {"extract-history.json", "ExtractRecord", kExtract};
  }
  return {};
}

// The field value in its stored form (savedPercent always a double).
json stored_value(const FieldDef& field, const json& value) {
  if (field.type == ArgType::F64) return value.get<double>();
  return value;
}

// Reads one record; duplicate names the first key that the file repeats.
Result<json, std::string> read_record(const ToolDef& def, const json& value, const std::string* duplicate) {
  json out = json::object();
  if (value.is_array()) {
    if (value.size() < def.fields.size())
      return err("invalid length " + std::to_string(value.size()) + ", expected struct " + std::string(def.record) +
                 " with " + std::to_string(def.fields.size()) + " elements");
    if (value.size() > def.fields.size())
      return err("invalid length " + std::to_string(value.size()) + ", expected fewer elements in array");
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
      if (auto mismatch = arg_type_mismatch(value[i], def.fields[i].type)) return err(std::move(*mismatch));
      out[std::string(def.fields[i].key)] = stored_value(def.fields[i], value[i]);
    }
    return out;
  }
  if (!value.is_object()) {
    std::string mismatch = *arg_type_mismatch(value, ArgType::StringList);
    return err(mismatch.substr(0, mismatch.rfind(", expected ")) + ", expected struct " + std::string(def.record));
  }
  if (duplicate) return err("duplicate field `" + *duplicate + "`");
  for (const auto& [key, member] : value.items()) {
    for (const FieldDef& field : def.fields)
      if (field.key == key)
        if (auto mismatch = arg_type_mismatch(member, field.type)) return err(std::move(*mismatch));
  }
  for (const FieldDef& field : def.fields) {
    auto it = value.find(std::string(field.key));
    if (it != value.end()) {
      out[std::string(field.key)] = stored_value(field, *it);
    } else if (field.optional) {
      out[std::string(field.key)] = 0;
    } else {
      return err("missing field `" + std::string(field.key) + "`");
    }
  }
  return out;
}

Result<json, std::string> read_records(const ToolDef& def, const json& list,
                                       const std::vector<std::optional<std::string>>& duplicates) {
  if (!list.is_array()) return err(*arg_type_mismatch(list, ArgType::StringList));
  json out = json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string* duplicate = i < duplicates.size() && duplicates[i] ? &*duplicates[i] : nullptr;
    auto record = read_record(def, list[i], duplicate);
    if (!record.ok()) return err(std::move(record).error());
    out.push_back(std::move(record).value());
  }
  return out;
}

// Parses the file text, noting for every record the first key it repeats
// (a parsed object keeps only one value per key).
Result<json, std::string> parse_history_text(const ToolDef& def, const std::string& text) {
  std::size_t records_done = 0;
  std::vector<std::optional<std::string>> duplicates;
  std::vector<bool> is_object;              // the open containers, outermost first
  std::set<std::string> record_keys;        // keys of the record being read
  auto finish_record = [&] {
    if (duplicates.size() == records_done) duplicates.emplace_back();
    ++records_done;
  };
  json::parser_callback_t note = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        is_object.push_back(event == json::parse_event_t::object_start);
        if (is_object.size() == 2) record_keys.clear();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        is_object.pop_back();
        if (is_object.size() == 1) finish_record();
        break;
      case json::parse_event_t::key:
        if (is_object.size() == 2 && !is_object[0] && is_object[1] && !record_keys.insert(parsed.get<std::string>()).second) {
          duplicates.resize(records_done + 1);
          if (!duplicates[records_done]) duplicates[records_done] = parsed.get<std::string>();
        }
        break;
      case json::parse_event_t::value:
        if (is_object.size() == 1) finish_record();
        break;
    }
    return true;
  };
  json list;
  try {
    list = json::parse(text, note);
  } catch (const json::exception& e) {
    return err(std::string(e.what()));
  }
  return read_records(def, list, duplicates);
}

Result<fs::path> history_path(HistoryTool tool, const std::optional<fs::path>& app_data) {
  if (!app_data) return app_error_new("SYS.NO_APP_DATA_DIR", "无法确定应用数据目录");
  return *app_data / std::string(tool_def(tool).file);
}

std::string value_text(const FieldDef& field, const json& value) {
  if (field.type == ArgType::F64) return shortest_double_text(value.get<double>());
  return value.dump();
}

}  // namespace

std::string_view history_file_name(HistoryTool tool) { return tool_def(tool).file; }

Result<json, std::string> read_history_records(HistoryTool tool, const json& list) {
  return read_records(tool_def(tool), list, {});
}

std::string shortest_double_text(double value) {
  if (!std::isfinite(value)) return "null";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, end);
  std::string sign;
  if (sci.front() == '-') {
    sign = "-";
    sci.erase(0, 1);
  }
  std::size_t e = sci.find('e');
  std::string digits = sci.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // the "." after the first digit
  int exponent = std::stoi(sci.substr(e + 1));
  int length = static_cast<int>(digits.size());
  int point = exponent + 1;  // digits before the decimal point
  std::string out;
  if (point >= length && point <= 16) {
    out = digits + std::string(point - length, '0') + ".0";
  } else if (point > 0 && point <= 16) {
    out = digits.substr(0, point) + "." + digits.substr(point);
  } else if (point > -5 && point <= 0) {
    out = "0." + std::string(-point, '0') + digits;
  } else if (length == 1) {
    out = digits + "e" + std::to_string(point - 1);
  } else {
    out = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(point - 1);
  }
  return sign + out;
}

std::string write_history_text(HistoryTool tool, const json& records) {
  const ToolDef def = tool_def(tool);
  std::string out = "[";
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i) out += ",";
    out += "{";
    for (std::size_t f = 0; f < def.fields.size(); ++f) {
      if (f) out += ",";
      out += json(std::string(def.fields[f].key)).dump() + ":" + value_text(def.fields[f], records[i].at(std::string(def.fields[f].key)));
    }
    out += "}";
  }
  return out + "]";
}

Result<json> load_history(HistoryTool tool, const std::optional<fs::path>& app_data) {
  bool traced = tool == HistoryTool::Rebuild;
  if (traced) std::cerr << "[history] get_rebuild_history 调用\n";
  fs::path path = TRY(history_path(tool, app_data));
  if (!path_exists(path)) {
    if (traced) std::cerr << "[history] 文件不存在: " << path.string() << "\n";
    return json::array();
  }
  auto bytes = read_file(path);
  if (!bytes.ok()) return os_failure("FILE.READ_FAILED", bytes.error(), "path", path.string());
  if (!is_valid_utf8(bytes.value()))
    return app_error_with_path("FILE.READ_FAILED", "stream did not contain valid UTF-8", path.string());
  auto records = parse_history_text(tool_def(tool), bytes.value());
  if (!records.ok()) return app_error_with_path("FILE.PARSE_FAILED", records.error(), path.string());
  return std::move(records).value();
}

Status save_history(HistoryTool tool, const std::optional<fs::path>& app_data, const json& records) {
  bool traced = tool == HistoryTool::Rebuild;
  if (traced) std::cerr << "[history] save_rebuild_history 调用, 条数=" << records.size() << "\n";
  fs::path path = TRY(history_path(tool, app_data));
  TRY(create_parent_dir(path));
  if (auto written = write_file(path, write_history_text(tool, records), WriteMode::Truncate); !written.ok())
    return os_failure("FILE.WRITE_FAILED", written.error(), "path", path.string());
  if (traced) std::cerr << "[history] 已写入: " << path.string() << "\n";
  return {};
}

}  // namespace vellicor
