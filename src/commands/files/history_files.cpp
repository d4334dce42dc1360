/*
 * Reads, checks and writes the per-tool history lists, driven by one field table per tool. A load
 * goes from the file's bytes through UTF-8 validation and a JSON parse that notes repeated keys,
 * then rebuilds each record from the table; a save writes records that are already in that normal
 * form. Checking works on parsed values, which carry no positions, so a failure is described by a
 * Fault and located afterwards by scanning the text again. The same checks serve lists that are
 * already parsed, where the message stays without a position.
 */
#include "commands/files/history_files.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <set>
#include <span>
#include <vector>

#include "app/args.h"
#include "app/stderr_line.h"
#include "commands/files/file_commands.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "commands/files/json_spans.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

struct FieldDef {
  std::string_view key;
  ArgType type;
  // An absent optional field reads as the integer 0, so the mark suits only number fields; one
  // that is present must still match its type.
  bool optional = false;
};

struct ToolDef {
  std::string_view file;
  std::string_view record;
  std::span<const FieldDef> fields;
};

// The order of a table is part of the format: an array record is matched to it by position and
// output is written in it, so moving or inserting an entry changes how existing array records
// read.
constexpr FieldDef kRebuild[] = {
    {"input", ArgType::String}, {"output", ArgType::String}, {"startPage", ArgType::U32}, {"ts", ArgType::I64}};
constexpr FieldDef kMerge[] = {{"inputs", ArgType::StringList},
                               {"output", ArgType::String},
                               {"useFirstHeader", ArgType::Bool},
                               {"restartPageNum", ArgType::Bool},
                               {"ts", ArgType::I64}};
constexpr FieldDef kCompress[] = {{"input", ArgType::String},
                                  {"output", ArgType::String},
                                  {"originalBytes", ArgType::U64},
                                  {"compressedBytes", ArgType::U64},
                                  {"imageCount", ArgType::U64},
                                  {"savedPercent", ArgType::F64},
                                  {"ts", ArgType::I64}};
// The optional mark matters only for object records; an array record of this table still needs all
// seven values.
constexpr FieldDef kGenDocx[] = {{"inputDir", ArgType::String},
                                 {"count", ArgType::U64},
                                 {"pages", ArgType::U64},
                                 {"output", ArgType::String},
                                 {"imageBytes", ArgType::U64, true},
                                 {"docBytes", ArgType::U64, true},
                                 {"ts", ArgType::I64}};
constexpr FieldDef kExtract[] = {
    {"input", ArgType::String}, {"output", ArgType::String}, {"count", ArgType::U64}, {"ts", ArgType::I64}};

// The views and the span refer to string literals and namespace-level tables, so the returned copy
// stays valid for the whole run.
ToolDef tool_def(HistoryTool tool) {
  switch (tool) {
    case HistoryTool::Rebuild:
      return {"rebuild-history.json", "RebuildRecord", kRebuild};
    case HistoryTool::Merge:
      return {"merge-history.json", "MergeRecord", kMerge};
    case HistoryTool::Compress:
      return {"compress-history.json", "CompressRecord", kCompress};
    case HistoryTool::GenDocx:
      return {"gen-docx-history.json", "GenDocxRecord", kGenDocx};
    case HistoryTool::Extract:
      return {"extract-history.json", "ExtractRecord", kExtract};
  }
  return {};
}

// The field value in its stored form (savedPercent always a double).
json stored_value(const FieldDef& field, const json& value) {
  // The conversion turns a value parsed as the integer 12 into 12.0, so answered records hold one
  // number type for this field.
  if (field.type == ArgType::F64) return value.get<double>();
  return value;
}

// Why a list does not read, and where in the file text the reader stopped.
struct Fault {
  // ListValue concerns the list as a whole and ignores the record index; the other places lie
  // inside or at the end of that record.
  enum class At { ListValue, RecordEnd, MemberValue, DuplicateKey, RecordElement, RecordExcess, MemberElement };
  std::string text;
  At at = At::ListValue;
  std::size_t record = 0;
  std::string key;        // MemberValue, DuplicateKey, MemberElement
  std::size_t index = 0;  // RecordElement, RecordExcess, MemberElement
};

// The first element of a list value that does not read as its item type.
std::optional<std::size_t> bad_list_element(const json& value) {
  for (std::size_t i = 0; i < value.size(); ++i)
    if (!value[i].is_string()) return i;
  return std::nullopt;
}

// Builds a new object from the table, so unknown keys drop out. The first fault found wins: for an
// object a repeated key, then a member of the wrong type, then a missing field. A null duplicate
// means that no repeat was noted.
Result<json, Fault> read_record(const ToolDef& def, const json& value, std::size_t record,
                                const std::string* duplicate) {
  auto fault = [&](std::string text, Fault::At at, std::string key = {}, std::size_t index = 0) {
    return err(Fault{std::move(text), at, record, std::move(key), index});
  };
  json out = json::object();
  if (value.is_array()) {
    // A short array is refused before its values are looked at, which also keeps value[i] below in
    // range. Three values for the Rebuild table give "invalid length 3, expected struct
    // RebuildRecord with 4 elements".
    if (value.size() < def.fields.size())
      return fault("invalid length " + std::to_string(value.size()) + ", expected struct " + std::string(def.record) +
                       " with " + std::to_string(def.fields.size()) + " elements",
                   Fault::At::RecordEnd);
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
      if (auto mismatch = arg_type_mismatch(value[i], def.fields[i].type))
        return fault(std::move(*mismatch), Fault::At::RecordElement, {}, i);
      out[std::string(def.fields[i].key)] = stored_value(def.fields[i], value[i]);
    }
    // Checked after the values, so a wrong type among the expected ones is reported in preference
    // to the excess.
    if (value.size() > def.fields.size())
      return fault("invalid length " + std::to_string(value.size()) + ", expected fewer elements in array",
                   Fault::At::RecordExcess, {}, def.fields.size());
    return out;
  }
  if (!value.is_object()) {
    // A scalar or null cannot be a string list, so this check yields a description of the value;
    // the part from the last ", expected " on is then replaced by the record's name.
    std::string mismatch = *arg_type_mismatch(value, ArgType::StringList);
    return fault(mismatch.substr(0, mismatch.rfind(", expected ")) + ", expected struct " + std::string(def.record),
                 Fault::At::RecordEnd);
  }
  if (duplicate) return fault("duplicate field `" + *duplicate + "`", Fault::At::DuplicateKey, *duplicate);
  for (const auto& [key, member] : value.items()) {
    for (const FieldDef& field : def.fields) {
      if (field.key != key) continue;
      auto mismatch = arg_type_mismatch(member, field.type);
      if (!mismatch) continue;
      // An array that fails as a string list has an element that is no string, so the dereference
      // holds, and naming that element lets the position point inside the list.
      if (field.type == ArgType::StringList && member.is_array())
        return fault(std::move(*mismatch), Fault::At::MemberElement, key, *bad_list_element(member));
      return fault(std::move(*mismatch), Fault::At::MemberValue, key);
    }
  }
  for (const FieldDef& field : def.fields) {
    auto it = value.find(std::string(field.key));
    if (it != value.end()) {
      out[std::string(field.key)] = stored_value(field, *it);
    } else if (field.optional) {
      out[std::string(field.key)] = 0;
    } else {
      return fault("missing field `" + std::string(field.key) + "`", Fault::At::RecordEnd);
    }
  }
  return out;
}

// Stops at the first record that does not read. The duplicates run parallel to the list but may be
// shorter or empty; a record beyond their end counts as having no repeated key.
Result<json, Fault> read_records(const ToolDef& def, const json& list,
                                 const std::vector<std::optional<std::string>>& duplicates) {
  if (!list.is_array())
    return err(Fault{*arg_type_mismatch(list, ArgType::StringList), Fault::At::ListValue, 0, {}, 0});
  json out = json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string* duplicate = i < duplicates.size() && duplicates[i] ? &*duplicates[i] : nullptr;
    auto record = read_record(def, list[i], i, duplicate);
    if (!record.ok()) return err(std::move(record).error());
    out.push_back(std::move(record).value());
  }
  return out;
}

// The offset in text just after which the reader reports the fault.
std::size_t fault_offset(std::string_view text, const Fault& fault) {
  // The text has already parsed as JSON when a Fault exists, so the spans line up with the parsed
  // values and the indexes given to at() are present.
  JsonSpan list = json_value_span(text, 0);
  if (fault.at == Fault::At::ListValue) return list.end;
  JsonSpan record = json_array_elements(text, list).at(fault.record);
  switch (fault.at) {
    case Fault::At::RecordEnd:
      return record.end;
    case Fault::At::RecordElement:
      return json_array_elements(text, record).at(fault.index).end;
    case Fault::At::RecordExcess:
      // The index is that of the first extra element, and the position is just after its first
      // character. In [["a","b",1,2,3]] for the Rebuild table the extra 3 starts at offset 14, so
      // the result is 15.
      return json_array_elements(text, record).at(fault.index).begin + 1;
    default:
      break;
  }
  bool seen = false;
  for (const JsonMember& member : json_object_members(text, record)) {
    if (member.key != fault.key) continue;
    if (fault.at == Fault::At::MemberValue) return member.value.end;
    if (fault.at == Fault::At::MemberElement) return json_array_elements(text, member.value).at(fault.index).end;
    // The first occurrence of a repeated key only sets seen; the offset is the end of the second
    // key, before its value.
    if (seen) return member.key_end;
    seen = true;
  }
  // Member keys are compared as raw text, so a key written with escapes is not found above and the
  // end of the record stands in for it.
  return record.end;
}

// The text of a fault found in a file: the excess elements of a record are
// trailing characters there, and every message names its position.
std::string fault_text(std::string_view text, const Fault& fault) {
  std::string message = fault.at == Fault::At::RecordExcess ? "trailing characters" : fault.text;
  return message + json_position_text(text, fault_offset(text, fault));
}

// The reader's text for a file that is no JSON at all.
std::string syntax_fault_text(const std::string& text, const json::exception& e) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "EOF while parsing a value" + json_position_text(text, text.size());
  JsonSpan first = json_value_span(text, start);
  std::size_t rest = text.find_first_not_of(" \t\r\n", first.end);
  // For "[] x" the first value ends at offset 2 and the rest starts at 3; "[]" alone is valid
  // JSON, so the fault is the extra text, reported at column 4.
  if (rest != std::string::npos && json::accept(text.substr(0, first.end)))
    return "trailing characters" + json_position_text(text, rest + 1);
  return e.what();
}

// Parses the file text, noting for every record the first key it repeats
// (a parsed object keeps only one value per key).
Result<json, std::string> parse_history_text(const ToolDef& def, const std::string& text) {
  // Also the index of the record being read, so it must advance for every element of the outer
  // array, or a repeat would be charged to the wrong record.
  std::size_t records_done = 0;
  std::vector<std::optional<std::string>> duplicates;
  std::vector<bool> is_object;        // the open containers, outermost first
  std::set<std::string> record_keys;  // keys of the record being read
  auto finish_record = [&] {
    // A noted repeat has already created this record's entry; otherwise an empty one is added, so
    // the vector grows by one per record.
    if (duplicates.size() == records_done) duplicates.emplace_back();
    ++records_done;
  };
  json::parser_callback_t note = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        is_object.push_back(event == json::parse_event_t::object_start);
        // Depth two is a container directly inside the outermost one, so a new record starts with
        // no keys seen.
        if (is_object.size() == 2) record_keys.clear();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        is_object.pop_back();
        // After the pop, a depth of one means that the closed container was itself an element of
        // the list; deeper ones close without counting.
        if (is_object.size() == 1) finish_record();
        break;
      case json::parse_event_t::key:
        // Only keys of an object directly inside the outer array count. In [{"a":{"ts":1},"ts":2}]
        // the inner ts is at depth three and does not make the outer one a repeat.
        if (is_object.size() == 2 && !is_object[0] && is_object[1] &&
            !record_keys.insert(parsed.get<std::string>()).second) {
          duplicates.resize(records_done + 1);
          if (!duplicates[records_done]) duplicates[records_done] = parsed.get<std::string>();
        }
        break;
      case json::parse_event_t::value:
        // A bare scalar, such as the 1 in [1,{}], is an element too and must be counted, although
        // read_record refuses it later.
        if (is_object.size() == 1) finish_record();
        break;
    }
    // Returning false would drop the value from the parsed list and shift the records against
    // their noted repeats.
    return true;
  };
  json list;
  try {
    list = json::parse(text, note);
  } catch (const json::exception& e) {
    return err(syntax_fault_text(text, e));
  }
  auto records = read_records(def, list, duplicates);
  if (!records.ok()) return err(fault_text(text, records.error()));
  return std::move(records).value();
}

Result<fs::path> history_path(HistoryTool tool, const std::optional<fs::path>& app_data) {
  if (!app_data) return app_error_new("SYS.NO_APP_DATA_DIR", "无法确定应用数据目录");
  return *app_data / std::string(tool_def(tool).file);
}

// The refusal of a history path that is not a regular file of its own (a
// symbolic link, a fifo, a device, a folder): reading one could wait
// forever or never end, and writing through a link would change a file
// elsewhere.
AppError not_own_file(std::string code, const fs::path& path) {
  return app_error_with_path(std::move(code), "不是应用数据目录内的普通文件: " + path.string(), path.string());
}

// True for the errors of opening or replacing what is no regular file.
bool refuses_kind(int errnum) { return errnum == ELOOP || errnum == EINVAL || errnum == EISDIR; }

// Doubles bypass dump() so that their text follows the rules of shortest_double_text.
std::string value_text(const FieldDef& field, const json& value) {
  if (field.type == ArgType::F64) return shortest_double_text(value.get<double>());
  return value.dump();
}

}  // namespace

std::string_view history_file_name(HistoryTool tool) { return tool_def(tool).file; }

// Passes no duplicates, because a parsed list no longer shows them. Without a file text, an excess
// element keeps its "invalid length" wording.
Result<json, std::string> read_history_records(HistoryTool tool, const json& list) {
  auto records = read_records(tool_def(tool), list, {});
  if (!records.ok()) return err(std::move(records).error().text);
  return std::move(records).value();
}

std::string shortest_double_text(double value) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, end);
  std::string sign;
  // The sign is set aside so that the positions below count digits only; negative zero comes out
  // as "-0.0".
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
    // 100 has the digits "1" and point 3, so two zeros and ".0" follow: "100.0". 1e16 has point 17
    // and takes the exponent form.
    out = digits + std::string(point - length, '0') + ".0";
  } else if (point > 0 && point <= 16) {
    out = digits.substr(0, point) + "." + digits.substr(point);
  } else if (point > -5 && point <= 0) {
    // 0.05 has the digits "5" and point -1, so one zero goes between: "0.05". The smallest power
    // of ten written this way is 1e-5, as "0.00001".
    out = "0." + std::string(-point, '0') + digits;
  } else if (length == 1) {
    // A single digit takes no decimal point: 1e-6 gives "1e-6", not "1.0e-6".
    out = digits + "e" + std::to_string(point - 1);
  } else {
    out = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(point - 1);
  }
  return sign + out;
}

// The records must already be in normal form, since at() throws when a table field is absent. Keys
// are taken from the table, so their order does not depend on how a record was built.
std::string write_history_text(HistoryTool tool, const json& records) {
  const ToolDef def = tool_def(tool);
  std::string out = "[";
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i) out += ",";
    out += "{";
    for (std::size_t f = 0; f < def.fields.size(); ++f) {
      if (f) out += ",";
      out += json(std::string(def.fields[f].key)).dump() + ":" +
             value_text(def.fields[f], records[i].at(std::string(def.fields[f].key)));
    }
    out += "}";
  }
  return out + "]";
}

Result<json> load_history(HistoryTool tool, const std::optional<fs::path>& app_data) {
  bool traced = tool == HistoryTool::Rebuild;
  if (traced) write_stderr_line("[history] get_rebuild_history 调用");
  fs::path path = TRY(history_path(tool, app_data));
  // lstat describes a symbolic link itself and not its target, so even a dangling link is refused
  // below instead of being taken for a missing file.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (traced) write_stderr_line("[history] 文件不存在: " + path.string());
    return json::array();
  }
  if (!S_ISREG(st.st_mode)) return not_own_file("FILE.READ_FAILED", path);
  auto opened = RegularFile::open(path, RegularFile::OpenLinks::Refuse);
  if (!opened.ok()) {
    // The name may be replaced between lstat and open, so the open can still meet another kind of
    // file and must give the same refusal.
    if (refuses_kind(opened.error())) return not_own_file("FILE.READ_FAILED", path);
    return os_failure("FILE.READ_FAILED", opened.error(), "path", path.string());
  }
  std::string bytes;
  if (auto read = opened->read_into(bytes, UINT64_MAX); !read.ok())
    return os_failure("FILE.READ_FAILED", read.error(), "path", path.string());
  // Checked before parsing, so wrong bytes are reported as a read failure and not as a parse
  // failure.
  if (!is_valid_utf8(bytes))
    return app_error_with_path("FILE.READ_FAILED", "stream did not contain valid UTF-8", path.string());
  auto records = parse_history_text(tool_def(tool), bytes);
  if (!records.ok()) return app_error_with_path("FILE.PARSE_FAILED", records.error(), path.string());
  return std::move(records).value();
}

// Does not check the records itself; the caller passes them in the form that read_history_records
// returns.
Status save_history(HistoryTool tool, const std::optional<fs::path>& app_data, const json& records) {
  bool traced = tool == HistoryTool::Rebuild;
  if (traced) write_stderr_line("[history] save_rebuild_history 调用, 条数=" + std::to_string(records.size()));
  fs::path path = TRY(history_path(tool, app_data));
  // The directory may not exist at the first save, and replacing the file needs it in place.
  TRY(create_parent_dir(path));
  auto written = replace_file(path, write_history_text(tool, records), ReplaceKinds::RegularOnly);
  if (!written.ok()) {
    if (refuses_kind(written.error())) return not_own_file("FILE.WRITE_FAILED", path);
    return os_failure("FILE.WRITE_FAILED", written.error(), "path", path.string());
  }
  if (traced) write_stderr_line("[history] 已写入: " + path.string());
  return {};
}

}  // namespace vellicor
