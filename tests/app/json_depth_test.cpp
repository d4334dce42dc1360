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
  }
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
