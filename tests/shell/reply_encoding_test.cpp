/*
 * Checks that replies from a size threshold upwards are deflated into a zlib stream that inflates
 * back to the same bytes, and that shorter ones yield no value.
 */
#include "shell/reply_encoding.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <string>

namespace vellicor {
namespace {

// The length must be at least that of the original text: uncompress fails when the output does not
// fit, and otherwise writes the real size back.
std::string inflate_all(const std::string& deflated, std::size_t length) {
  std::string out(length, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(deflated.data()),
                       static_cast<uLong>(deflated.size())),
            Z_OK);
  out.resize(size);
  return out;
}

TEST(DeflateReply, LargeRepliesBecomeAZlibStreamOfTheSameText) {
  // A list reply's shape: many records alike, with Chinese text.
  std::string text = "{\"ok\":true,\"value\":[";
  // Growing the text up to the constant keeps it large enough if the threshold changes.
  for (int i = 0; text.size() < kDeflateRepliesFrom; ++i)
    text += "{\"id\":" + std::to_string(i) + ",\"name\":\"现场记录_" + std::to_string(i * 7) + ".png\"},";
  text += "null]}";
  auto deflated = deflate_reply(text);
  ASSERT_TRUE(deflated.has_value());
  EXPECT_LT(deflated->size(), text.size() / 4);
  EXPECT_EQ(inflate_all(*deflated, text.size()), text);
}

TEST(DeflateReply, SmallRepliesAreSentAsTheyAre) {
  EXPECT_FALSE(deflate_reply("{\"ok\":true,\"value\":null}").has_value());
  // The threshold is inclusive: one byte less is left alone.
  EXPECT_FALSE(deflate_reply(std::string(kDeflateRepliesFrom - 1, 'x')).has_value());
  EXPECT_TRUE(deflate_reply(std::string(kDeflateRepliesFrom, 'x')).has_value());
}

}  // namespace
}  // namespace vellicor
