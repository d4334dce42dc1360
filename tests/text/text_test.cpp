/*
 * Table-driven checks of the text helpers: each case pairs raw input bytes with the exact expected
 * output, so malformed UTF-8, Unicode spaces and Base64 padding are pinned byte for byte.
 */
#include <gtest/gtest.h>

#include "text/base64.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vellicor {
namespace {

TEST(Utf8, LossyReplacesEachMaximalSubpart) {
  struct Case {
    std::string in, out;
  };
  const std::string R = "\xEF\xBF\xBD";
  // A truncated but well-begun sequence such as E2 82 yields one R; ED cannot be followed by A0,
  // so ED A0 80 yields three. Literals are split after \xFF and \x82 because a hex escape would
  // swallow the following b or A.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"a\xFF"
       "b",
       "a" + R + "b"},
      {"\xE2\x82"
       "A",
       R + "A"},
      {"\xF0\x9F\x98", R},
      {"\xED\xA0\x80", R + R + R},  // a surrogate is never well-formed
      {"\xC0\xAF", R + R},
      {"\xF4\x90\x80\x80", R + R + R + R},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_lossy(c.in), c.out) << c.in;
    // Lossy conversion leaves only well-formed input unchanged, so equality doubles as the
    // expected validity.
    EXPECT_EQ(is_valid_utf8(c.in), c.in == c.out) << c.in;
  }
}

TEST(WhiteSpace, TrimsUnicodeWhiteSpaceOnly) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"  a b \t\n", "a b"},
      {"\xE3\x80\x80x\xC2\xA0", "x"},              // U+3000, U+00A0
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},          // U+200B is not White_Space
      {"\xE2\x80\xA8\xE1\x9A\x80y\xC2\x85", "y"},  // U+2028, U+1680, U+0085
      {"\xFF ", "\xFF"},
      {" \r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(trim_white_space(c.in), c.out) << c.in;
  EXPECT_EQ(trim_start_white_space(" a "), "a ");
  EXPECT_EQ(trim_end_white_space(" a "), " a");
}

TEST(Base64, StandardAlphabetWithPadding) {
  EXPECT_EQ(base64_encode(""), "");
  EXPECT_EQ(base64_encode("f"), "Zg==");
  EXPECT_EQ(base64_encode("fo"), "Zm8=");
  EXPECT_EQ(base64_encode("foo"), "Zm9v");
  EXPECT_EQ(base64_encode("foob"), "Zm9vYg==");
  // The bits regroup as 62, 63, 62, 63, covering both non-alphanumeric symbols.
  EXPECT_EQ(base64_encode(std::string("\xFB\xFF\xBF", 3)), "+/+/");
}

}  // namespace
}  // namespace vellicor
