// The page's typed command module: a TypeScript source generated from the
// routing table, so that the page's command wrappers take exactly the keys
// and types the core reads.
//
// The module imports the records its replies name from ui/src/api/records.ts
// and exports, for every command in table order:
//   CommandArgs          the payload object: each key with its TypeScript
//                        type (an optional key is marked "?" and also takes
//                        null);
//   CommandParams        the same arguments as a labelled tuple in reading
//                        order, for wrappers that take them positionally (an
//                        argument with a page default may be left out);
//   COMMAND_KEYS         the keys in reading order, for building the payload;
//   CommandReplies       the reply's type;
//   PRESENTATION_REFUSED whether presentation mode refuses the command;
//   WRAPPER_NAMES        the name of its wrapper on the page's api;
//   CommandName          the union of the command names;
//   generatedWrappers    the wrappers of the commands whose wrapper is not
//                        written by hand, made by a given factory (with the
//                        page defaults of their arguments).
// Types: String and Path -> string, Bool -> boolean, every integer and float type ->
// number, StringList and PathList -> string[], I64List and U32List -> number[],
// Json -> unknown. An optional argument followed by a required one stays a
// required tuple element that takes undefined (a tuple cannot skip one).
#pragma once

#include <span>
#include <string>

#include "app/routing_table.h"

namespace vellicor {

// Where the generated module lives, relative to the source root.
inline constexpr const char* kCommandModulePath = "ui/src/api/generated/commands.gen.ts";

// The full text of the module for table, ending with a newline.
std::string command_module_text(std::span<const CommandSpec> table);

}  // namespace vellicor
