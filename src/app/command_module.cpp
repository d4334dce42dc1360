#include "app/command_module.h"

#include <cctype>
#include <set>
#include <string_view>

namespace vellicor {
namespace {

std::string_view ts_type(ArgType type) {
  switch (type) {
    case ArgType::String:
    case ArgType::Path:
      return "string";
    case ArgType::Bool:
      return "boolean";
    case ArgType::U8:
    case ArgType::U16:
    case ArgType::U32:
    case ArgType::U64:
    case ArgType::I32:
    case ArgType::I64:
    case ArgType::F32:
    case ArgType::F64:
      return "number";
    case ArgType::StringList:
    case ArgType::PathList:
      return "string[]";
    case ArgType::I64List:
    case ArgType::U32List:
      return "number[]";
    case ArgType::Json:
      return "unknown";
  }
  return "unknown";
}

bool optional(const ArgSpec& arg) { return arg.presence == ArgPresence::Optional; }
// A wrapper's caller may leave out an optional argument and one with a default.
bool omittable(const ArgSpec& arg) { return optional(arg) || !arg.page_default.empty(); }

// The payload object type: "{ key: T; other?: U | null }".
std::string args_type(const CommandSpec& spec) {
  if (spec.args.empty()) return "Record<string, never>";
  std::string out = "{ ";
  for (std::size_t i = 0; i < spec.args.size(); ++i) {
    const ArgSpec& arg = spec.args[i];
    if (i > 0) out += "; ";
    out.append(arg.key).append(optional(arg) ? "?: " : ": ").append(ts_type(arg.type));
    if (optional(arg)) out += " | null";
  }
  return out + " }";
}

// The labelled tuple: "[key: T, other?: U | null, flag?: boolean]". An
// optional element may only be followed by optional ones, so an optional
// argument before a required one is written as a required element that takes
// undefined. An argument with a default may be left out but not sent as null.
std::string params_type(const CommandSpec& spec) {
  std::string out = "[";
  for (std::size_t i = 0; i < spec.args.size(); ++i) {
    const ArgSpec& arg = spec.args[i];
    bool trailing_omittable = true;
    for (std::size_t k = i; k < spec.args.size(); ++k)
      trailing_omittable = trailing_omittable && omittable(spec.args[k]);
    if (i > 0) out += ", ";
    out.append(arg.key).append(trailing_omittable ? "?: " : ": ").append(ts_type(arg.type));
    if (optional(arg)) out += trailing_omittable ? " | null" : " | null | undefined";
  }
  return out + "]";
}

std::string keys_list(const CommandSpec& spec) {
  std::string out = "[";
  for (std::size_t i = 0; i < spec.args.size(); ++i) {
    if (i > 0) out += ", ";
    out.append("'").append(spec.args[i].key).append("'");
  }
  return out + "]";
}

std::string reply_type(const CommandSpec& spec) { return std::string(spec.reply.empty() ? "unknown" : spec.reply); }

std::string refused_flag(const CommandSpec& spec) {
  return spec.presentation == Presentation::Refused ? "true" : "false";
}

// The command's name in camel case: "shot_tags_map" -> "shotTagsMap".
std::string camel_case(std::string_view name) {
  std::string out;
  bool upper = false;
  for (char ch : name) {
    if (ch == '_') {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    upper = false;
  }
  return out;
}

std::string wrapper_name(const CommandSpec& spec) {
  return spec.wrapper_name.empty() ? camel_case(spec.name) : std::string(spec.wrapper_name);
}

std::string quoted_wrapper_name(const CommandSpec& spec) { return "'" + wrapper_name(spec) + "'"; }

// "command('name')", or "command('name', { key: DEFAULT })" for arguments
// with a page default.
std::string wrapper_call(const CommandSpec& spec) {
  std::string defaults;
  for (const ArgSpec& arg : spec.args) {
    if (arg.page_default.empty()) continue;
    defaults.append(defaults.empty() ? "{ " : ", ").append(arg.key).append(": ").append(arg.page_default);
  }
  std::string out = "command('" + std::string(spec.name) + "'";
  if (!defaults.empty()) out += ", " + defaults + " }";
  return out + ")";
}

// The records a reply type names: its identifiers that begin with a capital,
// but for the language's own generic types.
void collect_records(std::string_view type, std::set<std::string>& out) {
  for (std::size_t i = 0; i < type.size();) {
    if (!std::isalpha(static_cast<unsigned char>(type[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < type.size() && std::isalnum(static_cast<unsigned char>(type[end]))) ++end;
    std::string word(type.substr(i, end - i));
    if (std::isupper(static_cast<unsigned char>(word[0])) && word != "Array" && word != "Record") out.insert(word);
    i = end;
  }
}

std::string records_import(std::span<const CommandSpec> table) {
  std::set<std::string> records;
  for (const CommandSpec& spec : table) collect_records(spec.reply, records);
  if (records.empty()) return "";
  std::string out = "import type {\n";
  for (const std::string& name : records) out.append("  ").append(name).append(",\n");
  return out + "} from '../records';\n\n";
}

// One "  name: VALUE<end>" line per command.
template <class Value>
void append_lines(std::string& out, std::span<const CommandSpec> table, Value value, std::string_view end) {
  for (const CommandSpec& spec : table) out.append("  ").append(spec.name).append(": ").append(value(spec)).append(end);
}

}  // namespace

std::string command_module_text(std::span<const CommandSpec> table) {
  std::string out =
      "// The core's commands and their arguments, generated from its routing table by vellicor-gen-commands.\n"
      "// Do not edit: after changing the table run\n"
      "//   build/src/app/vellicor-gen-commands ui/src/api/generated/commands.gen.ts\n"
      "// (a unit test fails while this file and the table differ).\n"
      "\n";
  out += records_import(table);
  out +=
      "/** Each command's payload: its keys and their types; an optional key may be absent or null. */\n"
      "export interface CommandArgs {\n";
  append_lines(out, table, args_type, ";\n");
  out +=
      "}\n"
      "\n"
      "/** Each command's arguments in reading order, as positional parameters. */\n"
      "export interface CommandParams {\n";
  append_lines(out, table, params_type, ";\n");
  out +=
      "}\n"
      "\n"
      "/** Each command's argument keys in reading order. */\n"
      "export const COMMAND_KEYS = {\n";
  append_lines(out, table, keys_list, ",\n");
  out +=
      "} as const;\n"
      "\n"
      "/** Each command's reply. */\n"
      "export interface CommandReplies {\n";
  append_lines(out, table, reply_type, ";\n");
  out +=
      "}\n"
      "\n"
      "/** Whether presentation mode refuses the command. */\n"
      "export const PRESENTATION_REFUSED: Readonly<Record<CommandName, boolean>> = {\n";
  append_lines(out, table, refused_flag, ",\n");
  out +=
      "};\n"
      "\n"
      "/** Each command's wrapper on the page's api. */\n"
      "export const WRAPPER_NAMES = {\n";
  append_lines(out, table, quoted_wrapper_name, ",\n");
  out +=
      "} as const;\n"
      "\n"
      "export type CommandName = keyof CommandArgs;\n"
      "\n"
      "/**\n"
      " * Makes the wrapper of one command: its parameters map in order onto the command's keys; one\n"
      " * left out is sent as its default, or as null.\n"
      " */\n"
      "export type WrapperFactory = <N extends CommandName>(\n"
      "  name: N,\n"
      "  defaults?: Partial<CommandArgs[N]>,\n"
      ") => (...params: CommandParams[N]) => Promise<CommandReplies[N]>;\n"
      "\n"
      "/** The wrappers that only call their command; those that do more are written by hand. */\n"
      "export function generatedWrappers(command: WrapperFactory) {\n"
      "  return {\n";
  for (const CommandSpec& spec : table) {
    if (spec.wrapper == PageWrapper::HandWritten) continue;
    out.append("    ").append(wrapper_name(spec)).append(": ").append(wrapper_call(spec)).append(",\n");
  }
  out +=
      "  };\n"
      "}\n";
  return out;
}

}  // namespace vellicor
