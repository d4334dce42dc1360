/*
 * Checks the TypeScript module that command_module_text generates from a table of command rows.
 * Two tests feed it a small demo table and search the result for whole lines, so a failure names
 * the line that is missing. The last test runs it on the real routing table and compares the
 * result with the module file in the source tree.
 */
#include "app/command_module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vellicor {
namespace {

using enum ArgType;
constexpr ArgPresence kOpt = ArgPresence::Optional;

// One key for each argument type the module has to spell, with an optional key at the end, where
// the tuple can mark it with a question mark.
constexpr ArgSpec kEveryType[] = {
    {"s", String},      {"b", Bool},     {"u8", U8},      {"u16", U16}, {"u32", U32},
    {"u64", U64},       {"i32", I32},    {"i64", I64},    {"f32", F32}, {"f64", F64},
    {"ss", StringList}, {"is", I64List}, {"us", U32List}, {"j", Json},  {"tail", String, kOpt},
};
// The optional b stands before the required c. TypeScript allows no required tuple element after
// an optional one, so the tuple writes b as "number | null | undefined", while d at the end
// becomes "d?". The payload type has no such limit and keeps "b?".
constexpr ArgSpec kOptionalInside[] = {{"a", String}, {"b", I64, kOpt}, {"c", Bool}, {"d", Json, kOpt}};
// A required argument with a default may be left out by the caller of the wrapper but not from the
// payload: flag is "flag?" in the tuple and "flag" in the payload type, and the wrapper is given
// true for it.
constexpr ArgSpec kDefaults[] = {{"p", Path}, {"flag", Bool, ArgPresence::Required, "true"}, {"n", I64, kOpt, "3"}};
constexpr CommandSpec kDemo[] = {
    {"a_none", 1, CommandKind::Call, {}, ManagedState::None, "null"},
    {"b_every", 1, CommandKind::Task, kEveryType, ManagedState::None, "Array<[id: number, Shot]> | null"},
    {"c_inside", 1, CommandKind::Inline, kOptionalInside, ManagedState::None, "Record<string, FileTimes>",
     Presentation::Refused},
    {"d_hand",
     1,
     CommandKind::Call,
     {},
     ManagedState::None,
     "CaseInfo",
     Presentation::Refused,
     PageWrapper::HandWritten},
    {"e_named_x", 1, CommandKind::Call, kDefaults, ManagedState::None, "string", Presentation::Allowed,
     PageWrapper::Generated, "rememberIt"},
};

}  // namespace

TEST(CommandModule, WritesPayloadsTuplesAndKeysForEveryArgumentShape) {
  const std::string text = command_module_text(kDemo);
  for (const char* line : {
           "  a_none: Record<string, never>;\n",
           "  b_every: { s: string; b: boolean; u8: number; u16: number; u32: number; u64: number; i32: number; "
           "i64: number; f32: number; f64: number; ss: string[]; is: number[]; us: number[]; j: unknown; "
           "tail?: string | null };\n",
           "  c_inside: { a: string; b?: number | null; c: boolean; d?: unknown | null };\n",
           "  a_none: [];\n",
           "  c_inside: [a: string, b: number | null | undefined, c: boolean, d?: unknown | null];\n",
           "  a_none: [],\n",
           "  b_every: ['s', 'b', 'u8', 'u16', 'u32', 'u64', 'i32', 'i64', 'f32', 'f64', 'ss', 'is', 'us', 'j', "
           "'tail'],\n",
           "  c_inside: ['a', 'b', 'c', 'd'],\n",
           "export type CommandName = keyof CommandArgs;\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

// The page's side of each row: the reply types with the records they name,
// the presentation flags, the wrapper names, and the wrappers made from the
// table with their defaults (none for a hand-written one).
TEST(CommandModule, WritesRepliesFlagsAndWrappers) {
  const std::string text = command_module_text(kDemo);
  // The import list is sorted by name, not by row: Shot comes from b_every, the earliest row to
  // name a record, yet stands last. Array and Record are not imported.
  for (const char* line : {
           "import type {\n  CaseInfo,\n  FileTimes,\n  Shot,\n} from '../records';\n",
           "  a_none: null;\n",
           "  b_every: Array<[id: number, Shot]> | null;\n",
           "  c_inside: Record<string, FileTimes>;\n",
           "  a_none: false,\n",
           "  c_inside: true,\n",
           "  d_hand: true,\n",
           "  c_inside: 'cInside',\n",
           "  d_hand: 'dHand',\n",
           "  e_named_x: 'rememberIt',\n",
           "  e_named_x: [p: string, flag?: boolean, n?: number | null];\n",
           "  e_named_x: { p: string; flag: boolean; n?: number | null };\n",
           "    aNone: command('a_none'),\n",
           "    cInside: command('c_inside'),\n",
           "    rememberIt: command('e_named_x', { flag: true, n: 3 }),\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // A hand-written wrapper keeps its entry among the wrapper names, checked above, but no command
  // is generated for it.
  EXPECT_EQ(text.find("dHand: command"), std::string::npos);
}

// The page type-checks its wrappers against the committed module, so the
// module must be exactly what the routing table generates.
TEST(CommandModule, CommittedModuleMatchesTheRoutingTable) {
  const char* source = std::getenv("VELLICOR_SOURCE_DIR");
  // This has to stop the test, since a path cannot be built from a null pointer.
  ASSERT_NE(source, nullptr) << "VELLICOR_SOURCE_DIR is not set (run through ctest)";
  const std::filesystem::path path = std::filesystem::path(source) / kCommandModulePath;
  // Binary mode keeps line endings as they are on disk, so the comparison is byte for byte.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::ostringstream committed;
  committed << in.rdbuf();
  // Comparing inside EXPECT_TRUE keeps both whole modules out of the failure message, which gives
  // the command to run instead.
  EXPECT_TRUE(committed.str() == command_module_text(routing_table()))
      << path << " differs from the routing table; regenerate it with build/src/app/vellicor-gen-commands "
      << kCommandModulePath;
}

}  // namespace vellicor
