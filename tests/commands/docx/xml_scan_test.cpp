/*
 * Checks the string-level XML scanning that the document tools rely on: finding cells and tables,
 * cutting out one element, splitting a body from its section properties, and matching
 * relationships. The scanners answer spans or pieces of the input text, and the tests compare
 * those with literal substrings. Most tables of cases pair a normal input with malformed or
 * look-alike tags.
 */
#include <gtest/gtest.h>

#include "commands/docx/docx_patterns.h"
#include "commands/docx/xml_scan.h"

namespace vellicor {
namespace {

// Each span must be applied to the very text it was found in, since it holds positions and no
// characters.
std::vector<std::string> texts(std::string_view text, const std::vector<TextSpan>& spans) {
  std::vector<std::string> out;
  for (const TextSpan& s : spans) out.emplace_back(s.of(text));
  return out;
}

TEST(XmlScan, OutermostCellsAndTables) {
  struct Case {
    std::string text;
    std::vector<std::string> cells;
  };
  // A table inside a cell belongs to that cell: the outer cell comes back whole and the inner one
  // is not listed.
  const std::string nested = "<w:tc><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl></w:tc>";
  // Self-closed cells are skipped, w:tcPr is not taken for a cell, a stray end tag is ignored and
  // a cell left open at the end is dropped.
  const Case cases[] = {
      {"<w:tbl><w:tr><w:tc><w:p/></w:tc>" + nested + "</w:tr></w:tbl>", {"<w:tc><w:p/></w:tc>", nested}},
      {"<w:tc/><w:tcPr><w:tc w:id=\"1\">a</w:tc><w:tc>b</w:tc>", {"<w:tc w:id=\"1\">a</w:tc>", "<w:tc>b</w:tc>"}},
      {"<w:tc>a</w:tc></w:tc><w:tc>open", {"<w:tc>a</w:tc>"}},
      {"<w:tc\n>x</w:tc><w:tc/>", {"<w:tc\n>x</w:tc>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(c.text, split_table_cells(c.text)), c.cells) << c.text;

  std::string doc = "<w:tblPr/><w:tbl><w:tbl>in</w:tbl></w:tbl>x<w:tbl >y</w:tbl>";
  auto tables = split_top_level_tables(doc);
  ASSERT_EQ(tables.size(), 2u);
  // 10 is the length of "<w:tblPr/>", which shares the prefix "<w:tbl" but is no table.
  EXPECT_EQ(tables[0].start, 10u);
  EXPECT_EQ(tables[1].of(doc), "<w:tbl >y</w:tbl>");
}

TEST(XmlScan, CutElementTakesTheFirstRealStartTag) {
  struct Case {
    std::string text;
    std::optional<std::string> cut;
  };
  // A longer tag name and a self-closed element are passed over, and the wide space U+3000 ends a
  // tag name like other white space. Nesting is not balanced: the cut ends at the first end tag.
  const Case cases[] = {
      {"<w:tblPrEx>e</w:tblPrEx><w:tblPr/><w:tblPr><w:x/></w:tblPr>", "<w:tblPr><w:x/></w:tblPr>"},
      {"<w:tblPr\u3000a=\"1\">x</w:tblPr>", "<w:tblPr\u3000a=\"1\">x</w:tblPr>"},
      {"<w:tblPr>never closed", std::nullopt},
      {"<w:tblPr", std::nullopt},
      {"<w:tblPr><w:tblPr>a</w:tblPr></w:tblPr>", "<w:tblPr><w:tblPr>a</w:tblPr>"},
  };
  for (const Case& c : cases) {
    auto span = cut_element(c.text, "<w:tblPr", "</w:tblPr>");
    std::optional<std::string> got;
    if (span) got = std::string(span->of(c.text));
    EXPECT_EQ(got, c.cut) << c.text;
  }
}

TEST(XmlScan, BodyInnerSplitsAtTheLastSectionStartTag) {
  struct Case {
    std::string doc;
    std::string content, sect;
    std::string failure;
  };
  // The old properties nested in w:sectPrChange do not move the split, and without a section the
  // second piece is empty. An end tag before the start tag is an error of its own.
  const Case cases[] = {
      {"<w:body><w:p/></w:body>", "<w:p/>", "", ""},
      {"<w:body><w:p/><w:sectPr><w:sectPrChange><w:sectPr/></w:sectPrChange></w:sectPr></w:body>", "<w:p/>",
       "<w:sectPr><w:sectPrChange><w:sectPr/></w:sectPrChange></w:sectPr>", ""},
      {"<w:body><w:p/><w:sectPr w:x=\"1\"><w:sectPrChange/></w:sectPr></w:body>", "<w:p/>",
       "<w:sectPr w:x=\"1\"><w:sectPrChange/></w:sectPr>", ""},
      {"<w:body><w:p/><w:sectPr/></w:body>", "<w:p/>", "<w:sectPr/>", ""},
      {"<w:body><w:p/><w:sectPr w:rsidR=\"1\" /></w:body>", "<w:p/>", "<w:sectPr w:rsidR=\"1\" />", ""},
      {"<w:body><w:p/><w:sectPrChange/><w:sectPr/></w:body>", "<w:p/><w:sectPrChange/>", "<w:sectPr/>", ""},
      {"<w:document/>", "", "", "缺少 w:body"},
      {"<w:body>", "", "", "缺少 /w:body"},
      {"</w:body><w:body>", "", "", "w:body 结构不完整"},
  };
  for (const Case& c : cases) {
    auto inner = docx_body_inner(c.doc);
    if (!c.failure.empty()) {
      ASSERT_FALSE(inner.ok()) << c.doc;
      EXPECT_EQ(inner.error(), c.failure);
      continue;
    }
    ASSERT_TRUE(inner.ok()) << c.doc;
    EXPECT_EQ(inner->content, c.content) << c.doc;
    EXPECT_EQ(inner->sect_pr, c.sect) << c.doc;
  }
}

TEST(XmlPatterns, RelationshipElementsAndIdentifiers) {
  std::string rels =
      R"(<Relationships x="1"><Relationship Id="rId7" Target="media/a.png" Type="t"/><Relationship Id="x">)"
      R"(</Relationship><Relationship Id="rId12" Target="b"  /></Relationships>)";
  auto all = docx_patterns::relationship().find_all(rels);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].group(1), R"(Id="rId7" Target="media/a.png" Type="t")");
  EXPECT_EQ(docx_patterns::media_target().find(all[0].group(1))->group(1), "a.png");
  // The group keeps the two blanks before "/>", so the attribute text is unchanged.
  EXPECT_EQ(all[1].group(1), R"(Id="rId12" Target="b"  )");
  EXPECT_FALSE(docx_patterns::relationship_id().find(R"(Id="r7")"));
}

}  // namespace
}  // namespace vellicor
