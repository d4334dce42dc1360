/*
 * Checks the small text, name and path helpers behind the file commands by calling them directly,
 * without a command fixture. Tables pair an input with a literal result, and a failing row prints
 * its input or the text around it. The tests share no state, and only the unique-name test touches
 * the disk, in a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include "text/base64_decode.h"
#include "commands/files/docx_text.h"
#include "commands/files/file_names.h"
#include "commands/files/history_files.h"
#include "fs/path_safety.h"
#include "support/temp_dir.h"

#include <fstream>

namespace vellicor {
namespace {

TEST(Base64Decode, AcceptsCanonicalTextAndNamesTheFault) {
  // A row sets either decoded or error; decoded picks the branch below, so an empty result is ""
  // and not nullptr.
  struct Case {
    const char* text;
    const char* decoded;  // nullptr: fails with error
    const char* error;
  };
  // Faults name the byte in decimal and its offset from zero. In "YR==", R stands for 17, binary
  // 010001, whose low four bits would be lost; Q is 16, 010000, and passes.
  const Case cases[] = {
      {"", "", nullptr},
      {"YWJj", "abc", nullptr},
      {"YWI=", "ab", nullptr},
      {"YQ==", "a", nullptr},
      {"YWI", nullptr, "Invalid padding"},
      {"YQ", nullptr, "Invalid padding"},
      {"YQ=", nullptr, "Invalid padding"},
      {"YWJj\n", nullptr, "Invalid symbol 10, offset 4."},
      {"YW\nJj", nullptr, "Invalid symbol 10, offset 2."},
      {"Y", nullptr, "Invalid input length: 1"},
      {"YWJjY", nullptr, "Invalid input length: 5"},
      {"=WJj", nullptr, "Invalid symbol 61, offset 0."},
      {"YR==", nullptr, "Invalid last symbol 82, offset 1."},
      {"YQ==YWJj", nullptr, "Invalid symbol 61, offset 2."},
  };
  for (const Case& c : cases) {
    auto r = base64_decode_strict(c.text);
    if (c.decoded) {
      ASSERT_TRUE(r.ok()) << c.text << ": " << r.error();
      EXPECT_EQ(r.value(), c.decoded);
    } else {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error(), c.error) << c.text;
    }
  }
}

TEST(FileNames, SafeNameYieldsTheLastOrdinaryComponent) {
  // A trailing slash or "/." is passed over, so "a/b/" gives "b". A ".." component refuses the
  // name, also between backslashes, which POSIX would take for ordinary characters.
  const std::pair<const char*, const char*> cases[] = {
      {"a.png", "a.png"},
      {"photos/a.png", "a.png"},
      {"/tmp/a.png", "a.png"},
      {"a/b/", "b"},
      {"a/.", "a"},
      {"x..", "x.."},
      {"..x", "..x"},
      {"", nullptr},
      {".", nullptr},
      {"..", nullptr},
      {"../", nullptr},
      {"a/..", nullptr},
      {"..\\x", nullptr},
      {"x\\..\\y", nullptr},
      {"../x", nullptr},
      {"/", nullptr},
      {"./", nullptr},
  };
  for (const auto& [name, expected] : cases) {
    auto got = is_safe_file_name(name);
    if (expected) {
      ASSERT_TRUE(got) << name;
      EXPECT_EQ(*got, expected);
    } else {
      EXPECT_FALSE(got) << name << " gave " << *got;
    }
  }
}

TEST(FileNames, SanitizeDropsForbiddenCharactersAndCutsAtEightyCharacters) {
  EXPECT_EQ(sanitize_file_name("  a:b*c?.png  "), "abc.png");
  // A name of nothing but forbidden characters comes back empty, so a caller needs a name to fall
  // back on.
  EXPECT_EQ(sanitize_file_name(" \\/:*?\"<>| "), "");
  EXPECT_EQ(sanitize_file_name(std::string(100, 'x')), std::string(80, 'x'));
  std::string chinese;
  // The character takes three bytes in UTF-8, so the 80 kept are 240 bytes; a limit counted in
  // bytes would stop after 26.
  for (int i = 0; i < 81; ++i) chinese += "证";
  EXPECT_EQ(sanitize_file_name(chinese), chinese.substr(0, 80 * 3));
}

TEST(FileNames, UniqueNameCountsUpWithoutABlank) {
  testing::TempDir dir;
  // With both clip names taken, the count has to go on to 2. The number goes before the extension;
  // the dot that begins ".hidden" starts none.
  for (const char* name : {"clip.mp4", "clip(1).mp4", "README", ".hidden", "notes."})
    std::ofstream(dir.path() / name) << "x";
  EXPECT_EQ(unique_file_name(dir.path(), "clip.mp4"), "clip(2).mp4");
  EXPECT_EQ(unique_file_name(dir.path(), "README"), "README(1)");
  EXPECT_EQ(unique_file_name(dir.path(), ".hidden"), ".hidden(1)");
  EXPECT_EQ(unique_file_name(dir.path(), "notes."), "notes(1).");
  EXPECT_EQ(unique_file_name(dir.path(), "free.txt"), "free.txt");
}

TEST(FileNames, ImageExtensionLooksAtTheNameOnly) {
  // A name without a dot is compared whole, so "png" passes, while "png." has nothing after its
  // dot.
  for (const char* yes : {"a.PNG", "b.jpeg", "c.JpG", "d.webp", "e.bmp", "f.gif", "png", ".png", "GIF"})
    EXPECT_TRUE(is_image_extension(yes)) << yes;
  for (const char* no : {"a.png.txt", "a.tiff", ".hidden", "png.", "a.", ""})
    EXPECT_FALSE(is_image_extension(no)) << no;
}

TEST(DocxText, JoinsRunsDecodesEntitiesOnceAndTrims) {
  EXPECT_EQ(docx_plain_text("<w:p><w:tab/></w:p>"), "");
  EXPECT_EQ(docx_plain_text("<w:p><w:r><w:t>证据</w:t></w:r><w:r><w:t xml:space=\"preserve\"> 1 </w:t></w:r></w:p>"),
            "证据 1");
  // One decoding pass turns "&amp;lt;" into "&lt;" and stops there; numeric references stay as
  // written.
  EXPECT_EQ(docx_plain_text("<w:t>a&amp;lt;b &quot;&#65;</w:t>"), "a&lt;b \"&#65;");
  EXPECT_EQ(docx_plain_text("<w:t>one\ntwo</w:t><w:t>three</w:t>"), "three");
  EXPECT_EQ(docx_plain_text("<w:tbl><w:tc><w:t/>x<w:r></w:t>"), "x<w:r>");
}

TEST(PathParts, ComparesComponentsTextually) {
  EXPECT_TRUE(path_starts_with("/t/vellicor-docx//a.tmp", "/t/vellicor-docx"));
  EXPECT_TRUE(path_starts_with("/t/./vellicor-docx/a", "/t/vellicor-docx/"));
  EXPECT_TRUE(path_starts_with("/t/vellicor-docx", "/t/vellicor-docx"));
  // Whole components are compared, so a longer name with the same beginning does not match.
  EXPECT_FALSE(path_starts_with("/t/vellicor-docx2/a", "/t/vellicor-docx"));
  EXPECT_FALSE(path_starts_with("/t/a", "/t/vellicor-docx"));
}

TEST(HistoryText, DoublesUseTheShortestRoundTripForm) {
  // Whole values keep ".0" until the exponent form takes over, here at 1e16.
  const std::pair<double, const char*> cases[] = {{0.0, "0.0"},   {12.5, "12.5"},     {100.0, "100.0"},
                                                  {1e16, "1e16"}, {1.5e17, "1.5e17"}, {0.001, "0.001"},
                                                  {1e-7, "1e-7"}, {-33.25, "-33.25"}, {0.1, "0.1"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(shortest_double_text(value), text) << value;
}

}  // namespace
}  // namespace vellicor
