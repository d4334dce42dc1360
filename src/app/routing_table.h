// The command vocabulary: every command name the page can call, how it runs
// (call, task or inline), the payload keys it reads in reading order with
// their types, and the managed state it takes.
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
  I64List,     // array of i64
  U32List,     // array of u32
  Json,        // any JSON value, null included; records are read by the body
};

enum class ArgPresence { Required, Optional };

struct ArgSpec {
  std::string_view key;
  ArgType type;
  ArgPresence presence = ArgPresence::Required;
};

enum class ManagedState { None, CaseDb, AppReadyFlag };

struct CommandSpec {
  std::string_view name;
  int subsystem;
  CommandKind kind;
  std::span<const ArgSpec> args;
  ManagedState state;
};

// All 163 commands, sorted by name.
std::span<const CommandSpec> routing_table();

// Exact, case-sensitive lookup; nullptr when no command has that name.
// Allocates nothing; compares lengths before bytes.
const CommandSpec* find_command(std::string_view name);

}  // namespace vellicor
