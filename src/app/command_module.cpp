#include "app/command_module.h"

#include <string_view>

namespace vellicor {
namespace {

std::string_view ts_type(ArgType type) {
  switch (type) {
    case ArgType::String: return "string";
    case ArgType::Bool: return "boolean";
    case ArgType::U8:
    case ArgType::U16:
    case ArgType::U32:
    case ArgType::U64:
    case ArgType::I32:
    case ArgType::I64:
    case ArgType::F32:
    case ArgType::F64: return "number";
    case ArgType::StringList: return "string[]";
    case ArgType::I64List:
    case ArgType::U32List: return "number[]";
    case ArgType::Json: return "unknown";
  }
  return "unknown";
}

bool optional(const ArgSpec& arg) { return arg.presence == ArgPresence::Optional; }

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

// The labelled tuple: "[key: T, other?: U | null]". An optional element may
// only be followed by optional ones, so an optional argument before a
// required one is written as a required element that takes undefined.
std::string params_type(const CommandSpec& spec) {
  std::string out = "[";
  for (std::size_t i = 0; i < spec.args.size(); ++i) {
    const ArgSpec& arg = spec.args[i];
    bool trailing_optional = true;
    for (std::size_t k = i; k < spec.args.size(); ++k) trailing_optional = trailing_optional && optional(spec.args[k]);
    if (i > 0) out += ", ";
    out.append(arg.key).append(trailing_optional ? "?: " : ": ").append(ts_type(arg.type));
    if (optional(arg)) out += trailing_optional ? " | null" : " | null | undefined";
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
      "\n"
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
      "export type CommandName = keyof CommandArgs;\n";
  return out;
}

}  // namespace vellicor
