// The command vocabulary: every command name the page can call, how it runs
// (call, task or inline), the payload keys it reads in reading order with
// their types, and the managed state it takes; and, for the page, the type
// of the reply, whether presentation mode refuses the command and how its
// wrapper is made. The page's command module is generated from this table
// (command_module.h).
#pragma once

#include <span>
#include <string_view>

namespace vellicor {

enum class CommandKind {
  Call,    // runs on the delivering thread and answers before dispatch returns
  Task,    // runs as one task on the asynchronous runtime
  Inline,  // held by the dispatcher itself; runs on the delivering thread
};

// The type an argument must convert to. The texts of a failed conversion are
// those of the JSON reader (see args.h).
enum class ArgType {
  String,
  Path,  // a string naming a file or folder (tests/bad_input runs each with hostile paths)
  Bool,
  U8,
  U16,
  U32,
  U64,
  I32,
  I64,
  F32,
  F64,
  StringList,  // array of strings
  PathList,    // array of paths
  I64List,     // array of i64
  U32List,     // array of u32
  Json,        // any JSON value, null included; records are read by the body
};

enum class ArgPresence { Required, Optional };

struct ArgSpec {
  std::string_view key;
  ArgType type;
  ArgPresence presence = ArgPresence::Required;
  // The TypeScript literal the page's wrapper sends when its caller passes
  // nothing ("true"); empty for none (an optional argument is then null).
  std::string_view page_default = {};
};

// Whether the page refuses the command while presentation mode is on.
enum class Presentation { Allowed, Refused };

// Whether the page's wrapper is generated from the row, or written by hand
// because it does more than call (ui/src/api/commands.ts).
enum class PageWrapper { Generated, HandWritten };

enum class ManagedState { None, CaseDb, AppReadyFlag };

struct CommandSpec {
  std::string_view name;
  int subsystem;
  CommandKind kind;
  std::span<const ArgSpec> args;
  ManagedState state;
  // The reply as a TypeScript type over the page's records
  // (ui/src/api/records.ts): "Shot[]", "string | null", "null".
  std::string_view reply = {};
  Presentation presentation = Presentation::Allowed;
  PageWrapper wrapper = PageWrapper::Generated;
  // The wrapper's name on the page; empty for the command's camel case.
  std::string_view wrapper_name = {};
};

// True when one of the command's arguments names a file or folder.
bool takes_path(const CommandSpec& spec);

// All 163 commands, sorted by name.
std::span<const CommandSpec> routing_table();

// Exact, case-sensitive lookup; nullptr when no command has that name.
// Allocates nothing; compares lengths before bytes.
const CommandSpec* find_command(std::string_view name);

}  // namespace vellicor
