#include "app/json_depth.h"

#include <gtest/gtest.h>

#include "app/args.h"

namespace vellicor {
namespace {

std::string nested(std::size_t depth, const std::string& open = "[", const std::string& close = "]") {
  std::string out;
  for (std::size_t i = 0; i < depth; ++i) out += open;
  out += "1";
  for (std::size_t i = 0; i < depth; ++i) out += close;
  return out;
}

// The limit sits between 256 and 257 levels, for values and for texts alike;
// brackets inside strings and escaped quotes do not count.
TEST(JsonDepth, TheLimitLiesBetween256And257Levels) {
  struct Case {
    std::string text;
    bool too_deep;
  };
  const Case cases[] = {
      {"1", false},
      {"[]", false},
      {nested(256), false},
      {nested(257), true},
      {nested(128, "{\"k\":[", "]}"), false},
      {nested(129, "{\"k\":[", "]}"), true},
      {"[\"" + std::string(300, '[') + "\"]", false},
      {"[\"\\\"" + std::string(300, '{') + "\"]", false},
      {nested(45000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(json_text_nests_deeper(c.text), c.too_deep);
    EXPECT_EQ(json_nests_deeper(json::parse(c.text)), c.too_deep);
    EXPECT_EQ(parse_json_within(c.text).too_deep_at.has_value(), c.too_deep);
  }
}

// A parse within the limit leaves out each container that would open too
// deep, names the keys around the first one and goes on with what follows.
TEST(JsonDepth, ALimitedParseLeavesOutTheDeepValueAndNamesWhereItStood) {
  const std::string deep = nested(60000), deep_objects = nested(60000, "{\"a\":", "}");
  struct Case {
    std::string text;
    json value;
    std::optional<std::vector<std::string>> at;
  };
  const Case cases[] = {
      {R"({"rel_path":"a.png","wm_fixed":)" + deep + R"(,"wm_applied":{}})",
       {{"rel_path", "a.png"}, {"wm_fixed", {json::array()}}, {"wm_applied", json::object()}},
       std::vector<std::string>{"wm_fixed"}},
      {R"({"dir":"/x","e1":)" + deep_objects + R"(,"e2":1})",
       {{"dir", "/x"}, {"e1", {{"a", json::object()}}}, {"e2", 1}},
       std::vector<std::string>{"e1", "a", "a"}},
      {R"({"cmd":"c","args":{"k":[1,)" + deep + R"(],"j":2}})",
       {{"cmd", "c"}, {"args", {{"k", {1}}, {"j", 2}}}},
       std::vector<std::string>{"args", "k"}},
      {"[" + deep + ",2]", {{json::array()}, 2}, std::vector<std::string>{}},
      {R"({"a":[{"b":1}],"c":"d"})", {{"a", {{{"b", 1}}}}, {"c", "d"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    LimitedJson parsed = parse_json_within(c.text, 3);
    EXPECT_EQ(parsed.value, c.value);
    EXPECT_EQ(parsed.too_deep_at, c.at);
  }
  EXPECT_TRUE(parse_json_within("{\"a\":" + deep).value.is_discarded());
}

TEST(JsonDepth, AJsonArgumentDeeperThanTheLimitIsRefused) {
  EXPECT_EQ(arg_type_mismatch(json::parse(nested(256)), ArgType::Json), std::nullopt);
  EXPECT_EQ(arg_type_mismatch(json::parse(nested(45000)), ArgType::Json), "JSON nested deeper than 256 levels");
}

// Stored text deeper than the limit reads as no value instead of being
// followed; ordinary and unreadable texts read as before.
TEST(JsonDepth, StoredTextDeeperThanTheLimitReadsAsNoValue) {
  EXPECT_TRUE(parse_stored_json(nested(45000), "a test value").is_discarded());
  EXPECT_TRUE(parse_stored_json("{bad", "a test value").is_discarded());
  EXPECT_EQ(parse_stored_json(nested(256), "a test value"), json::parse(nested(256)));
}

}  // namespace
}  // namespace vellicor
