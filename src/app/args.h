// Reading command arguments from a call's payload.
//
// check_args validates every argument of a command spec in reading order and
// answers the first failure as the channel's plain rejection text:
//   "invalid args `KEY` for command `NAME`: REASON"
// where REASON is one of
//   "command NAME missing required key KEY"            (absent, or payload not an object)
//   "command NAME expected a value for key KEY but the IPC call used a bytes payload"
//   the JSON reader's mismatch text, e.g. "invalid type: integer `5`, expected a string",
//   "invalid type: null, expected a boolean", "invalid value: integer `-1`, expected u32",
//   "JSON nested deeper than 256 levels"              (a JSON argument, see json_depth.h).
// An optional argument that is missing or null is absent.
//
// A command body may read only the keys its routing-table row lists; any
// other read aborts (check_declared_arg), in every build.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/app_error.h"
#include "app/command_channel.h"
#include "app/routing_table.h"

namespace vellicor {

// How the JSON reader names a value it did not expect: "null", "boolean `true`",
// "integer `5`", "floating point `1.5`", "string \"x\"", "sequence", "map".
// Record readers build their own mismatch texts with it.
std::string json_unexpected_text(const json& value);

// The mismatch text for a value that does not convert to type, or nullopt when
// it converts.
std::optional<std::string> arg_type_mismatch(const json& value, ArgType type);

// The full rejection text for one argument.
std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason);

// Validates all arguments of spec against payload; nullopt when all convert.
std::optional<std::string> check_args(const CommandSpec& spec, const Payload& payload);

// True when spec lists key among its arguments.
bool declares_arg(const CommandSpec& spec, std::string_view key);

// Aborts with "command NAME read key KEY, which its routing table row does
// not list" on standard error when spec does not declare key: a body that
// reads another key is a programming fault that would otherwise answer as if
// the page had sent nothing. The check compares the key with the row's few
// keys (at most seven), so it stays in every build.
void check_declared_arg(const CommandSpec& spec, std::string_view key);

}  // namespace vellicor
