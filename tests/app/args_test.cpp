/*
 * Pins the wording with which check_args and arg_type_mismatch refuse arguments, and which keys
 * declares_arg finds in a command row. The tests of check_args share one demo row, while the last
 * test hands arg_type_mismatch single values without any row. Both functions return an optional
 * text that holds nothing when the input is accepted, so the tables compare value_or with an empty
 * expectation.
 */
#include "app/args.h"

#include <gtest/gtest.h>

namespace vellicor {

namespace {
// Presence is required unless stated, so only note may be absent or null. The order of the entries
// shows in the expected texts: an empty object lacks both project_id and limit, and the refusal
// names project_id, the earlier one.
constexpr ArgSpec kTwoArgs[] = {
    {"project_id", ArgType::String},
    {"limit", ArgType::U32},
    {"note", ArgType::String, ArgPresence::Optional},
};
constexpr CommandSpec kSpec{"demo_cmd", 3, CommandKind::Task, kTwoArgs, ManagedState::None};
}  // namespace

TEST(Args, RejectionTexts) {
  struct Case {
    const char* payload;
    const char* expected;  // "" = accepted
  };
  // Keys are matched by exact spelling and unlisted ones are ignored, so projectId leaves
  // project_id missing. A list or null payload reads like an empty object, but null under a
  // required key is a type error. For u32, -1 and 4294967296 (one above the maximum) are invalid
  // values, whereas 2.0 is an invalid type although it is whole.
  const Case cases[] = {
      {R"({"project_id":"p","limit":3})", ""},
      {R"({"project_id":"p","limit":3,"extra":[1]})", ""},
      {R"({"project_id":"p","limit":3,"note":null})", ""},
      {R"({"limit":3})",
       "invalid args `project_id` for command `demo_cmd`: command demo_cmd missing required key project_id"},
      {R"({"projectId":"p","limit":3})",
       "invalid args `project_id` for command `demo_cmd`: command demo_cmd missing required key project_id"},
      {R"({})", "invalid args `project_id` for command `demo_cmd`: command demo_cmd missing required key project_id"},
      {R"([1,2])",
       "invalid args `project_id` for command `demo_cmd`: command demo_cmd missing required key project_id"},
      {R"(null)", "invalid args `project_id` for command `demo_cmd`: command demo_cmd missing required key project_id"},
      {R"({"project_id":5,"limit":3})",
       "invalid args `project_id` for command `demo_cmd`: invalid type: integer `5`, expected a string"},
      {R"({"project_id":null,"limit":3})",
       "invalid args `project_id` for command `demo_cmd`: invalid type: null, expected a string"},
      {R"({"project_id":"p"})",
       "invalid args `limit` for command `demo_cmd`: command demo_cmd missing required key limit"},
      {R"({"project_id":"p","limit":-1})",
       "invalid args `limit` for command `demo_cmd`: invalid value: integer `-1`, expected u32"},
      {R"({"project_id":"p","limit":4294967296})",
       "invalid args `limit` for command `demo_cmd`: invalid value: integer `4294967296`, expected u32"},
      {R"({"project_id":"p","limit":1.5})",
       "invalid args `limit` for command `demo_cmd`: invalid type: floating point `1.5`, expected u32"},
      {R"({"project_id":"p","limit":2.0})",
       "invalid args `limit` for command `demo_cmd`: invalid type: floating point `2.0`, expected u32"},
      {R"({"project_id":"p","limit":"3"})",
       "invalid args `limit` for command `demo_cmd`: invalid type: string \"3\", expected u32"},
      {R"({"project_id":"p","limit":true})",
       "invalid args `limit` for command `demo_cmd`: invalid type: boolean `true`, expected u32"},
      {R"({"project_id":"p","limit":[]})",
       "invalid args `limit` for command `demo_cmd`: invalid type: sequence, expected u32"},
      {R"({"project_id":"p","limit":{}})",
       "invalid args `limit` for command `demo_cmd`: invalid type: map, expected u32"},
      {R"({"project_id":"p","limit":1,"note":7})",
       "invalid args `note` for command `demo_cmd`: invalid type: integer `7`, expected a string"},
  };
  for (const auto& c : cases) {
    auto got = check_args(kSpec, Payload::of_json(json::parse(c.payload)));
    EXPECT_EQ(got.value_or(""), c.expected) << c.payload;
  }
}

TEST(Args, DeclaredKeysAreExactlyTheRowsKeys) {
  for (const char* key : {"project_id", "limit", "note"}) EXPECT_TRUE(declares_arg(kSpec, key)) << key;
  // Near misses rule out matching by prefix (not), by extension (notes) or without regard to case
  // (Note).
  for (const char* key : {"projectId", "Note", "not", "notes", "", "state"})
    EXPECT_FALSE(declares_arg(kSpec, key)) << key;
  EXPECT_FALSE(declares_arg(CommandSpec{"no_args", 1, CommandKind::Call, {}, ManagedState::None}, "project_id"));
}

TEST(Args, BytesPayloadIsRejectedForKeyedArguments) {
  // Bytes hold no keys to look up, so the refusal names the first key of the row and has its own
  // wording, distinct from a missing key.
  auto got = check_args(kSpec, Payload::of_bytes({1, 2, 3}));
  EXPECT_EQ(got.value_or(""),
            "invalid args `project_id` for command `demo_cmd`: command demo_cmd expected a value for key "
            "project_id but the IPC call used a bytes payload");
}

TEST(Args, TypeMismatchTable) {
  struct Case {
    const char* value;
    ArgType type;
    const char* expected;
  };
  // The numbers sit around the limits: 9223372036854775808 is 2^63, one above the i64 maximum, and
  // 256 is one above the u8 maximum. An integer passes as f64. A list with a wrong element is
  // refused with the text for that element, a value that is no list with the text for a sequence.
  const Case cases[] = {
      {"true", ArgType::Bool, ""},
      {"1", ArgType::Bool, "invalid type: integer `1`, expected a boolean"},
      {"1", ArgType::F64, ""},
      {"\"x\"", ArgType::F64, "invalid type: string \"x\", expected f64"},
      {"-129", ArgType::I64, ""},
      {"9223372036854775808", ArgType::I64, "invalid value: integer `9223372036854775808`, expected i64"},
      {"256", ArgType::U8, "invalid value: integer `256`, expected u8"},
      {"[\"a\",\"b\"]", ArgType::StringList, ""},
      {"[\"a\",1]", ArgType::StringList, "invalid type: integer `1`, expected a string"},
      {"\"a\"", ArgType::StringList, "invalid type: string \"a\", expected a sequence"},
      {"[1,2]", ArgType::I64List, ""},
      {"null", ArgType::Json, ""},
      {"{\"a\":1}", ArgType::Json, ""},
  };
  for (const auto& c : cases) {
    auto got = arg_type_mismatch(json::parse(c.value), c.type);
    EXPECT_EQ(got.value_or(""), c.expected) << c.value;
  }
}

}  // namespace vellicor
