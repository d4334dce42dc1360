/*
 * Runs rebuild_docx on generated documents and checks the counts it answers, the XML it writes and
 * the errors it gives. Inputs come from picture_docx, with delete_pictures making gaps, or from
 * hand-written table markup. The Rebuild fixture gives each input its own file name inside one
 * temporary folder and offers a shared output path, so a check must read the output before the
 * next rebuild replaces it. RebuildCommand goes through the command registry instead and compares
 * the reply.
 */
#include <gtest/gtest.h>

#include "commands/docx/docx_commands.h"
#include "commands/docx/docx_rebuild.h"
#include "commands/docx/docx_fixture.h"
#include "commands/docx/office_checks.h"
#include "support/command_harness.h"
#include "support/memory_limit.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;
namespace fs = std::filesystem;

// The search resumes one character after each match, so overlapping matches would count too.
std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The picture cells numbered in `which` (from 0, document order) emptied, as
// when the user deletes their pictures in Word.
std::vector<ZipEntry> delete_pictures(std::vector<ZipEntry> entries, std::vector<int> which) {
  // The third entry must be word/document.xml; the edit goes by position, not by name.
  std::string& doc = entries[2].bytes;
  std::vector<std::pair<std::size_t, std::size_t>> cells;
  // Only cells that open with a filled w:tcPr match. The 7 is the length of "</w:tc>", so each
  // range includes its end tag.
  for (std::size_t at = doc.find("<w:tc><w:tcPr>"); at != std::string::npos; at = doc.find("<w:tc><w:tcPr>", at + 1))
    cells.emplace_back(at, doc.find("</w:tc>", at) + 7);
  // Replaced from the last to the first, because each replacement changes the length and would
  // shift the offsets of later cells. `which` must therefore be in ascending order.
  for (auto it = which.rbegin(); it != which.rend(); ++it)
    doc.replace(cells[*it].first, cells[*it].second - cells[*it].first, "<w:tc><w:tcPr/><w:p/></w:tc>");
  return entries;
}

class Rebuild : public ::testing::Test {
 protected:
  std::string write(const std::vector<ZipEntry>& entries) {
    fs::path p = tmp_.path() / ("in" + std::to_string(n_++) + ".docx");
    write_zip(p, entries);
    return p.string();
  }
  std::string document(const std::string& path) { return zip_map(path)["word/document.xml"]; }
  // Declared before out_, whose initializer already uses the folder.
  TempDir tmp_;
  std::string out_ = (tmp_.path() / "out.docx").string();
  int n_ = 0;
};

// The answer expected from a rebuild. Tables left before the start page are part of `tables`,
// while `last` is the number of pictures in the final table.
json counts(int kept, int dropped, int tables, int last, const std::string& out = "") {
  return {{"out_path", out},
          {"kept_cells", kept},
          {"dropped_cells", dropped},
          {"tables", tables},
          {"last_table_cells", last}};
}

TEST_F(Rebuild, PacksPictureCellsFromTheStartPage) {
  PictureDocOptions plain;
  plain.captions = true;
  PictureDocOptions with_evidence = plain;
  with_evidence.evidence = true;
  struct Case {
    PictureDocOptions options;
    int pictures;
    std::vector<int> deleted;
    std::uint32_t start;
    json expected;
  };
  // Tables hold six cells. 18 pictures less 2 leave 16, packed as 6, 6 and 4. Starting at page 1
  // also drops the evidence list's 8 cells; starting at page 2 keeps that page as one more table.
  // From page 3 only the last six pictures are repacked, so the cell emptied on page 1 is not
  // counted as dropped. 13 pictures fill 18 cells, of which 5 are empty.
  const Case cases[] = {
      {plain, 18, {0, 3}, 1, counts(16, 2, 3, 4)},
      {plain, 18, {0, 3}, 0, counts(16, 2, 3, 4)},
      {with_evidence, 18, {0, 3}, 1, counts(16, 2 + 8, 3, 4)},
      {with_evidence, 18, {0, 3}, 2, counts(16, 2, 1 + 3, 4)},
      {plain, 18, {}, 1, counts(18, 0, 3, 6)},
      {plain, 18, {0}, 3, counts(6, 0, 2 + 1, 6)},
      {plain, 13, {}, 1, counts(13, 5, 3, 1)},
  };
  for (const Case& c : cases) {
    auto entries = delete_pictures(picture_docx(numbered_pngs(c.pictures), c.options), c.deleted);
    auto rebuilt = rebuild_docx(write(entries), out_, c.start);
    ASSERT_TRUE(rebuilt.ok()) << rebuilt.error().detail;
    json expected = c.expected;
    expected["out_path"] = out_;
    EXPECT_EQ(rebuilt.value(), expected) << c.start << " " << c.pictures;
    std::string doc = document(out_);
    // This covers the whole document, so pictures before the start page must survive as well.
    EXPECT_EQ(count(doc, "<w:drawing>"), static_cast<std::size_t>(c.pictures) - c.deleted.size());
    // The evidence list is on the first page and stays only when the rebuild starts after it.
    EXPECT_EQ(count(doc, "证据来源清单"), c.options.evidence && c.start >= 2 ? 1u : 0u);
  }
}

// A page count the input's properties state (Word writes one on saving)
// does not outlive the re-pagination: the output's pages are its breaks.
TEST_F(Rebuild, DropsAStatedPageCount) {
  // 12 pictures fill two pages, so the stated 9 would be wrong in the output.
  auto entries = picture_docx(numbered_pngs(12), PictureDocOptions{});
  entries.push_back({"docProps/app.xml", "<Properties><Application>Word</Application><Pages>9</Pages></Properties>"});
  ASSERT_TRUE(rebuild_docx(write(entries), out_, 1).ok());
  EXPECT_EQ(zip_map(out_)["docProps/app.xml"], "<Properties><Application>Word</Application></Properties>");
}

TEST_F(Rebuild, NewTablesTakeTheTemplateShape) {
  PictureDocOptions options;
  options.captions = true;
  std::string in = write(delete_pictures(picture_docx(numbered_pngs(12), options), {1}));
  ASSERT_TRUE(rebuild_docx(in, out_, 1).ok());
  std::string doc = document(out_);
  // 11 pictures in tables of 6: the second holds 5 in three rows, the last row completed by one filler.
  EXPECT_EQ(count(doc, "<w:tbl>"), 2u);
  // One break stands between the two tables and none follows the last, which would add an empty
  // page.
  EXPECT_EQ(count(doc, R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)"), 1u);
  EXPECT_EQ(count(doc, "<w:tc><w:p/></w:tc>"), 1u);
  // Three rows for the first table's 6 cells and three for the second's 5 pictures and filler.
  EXPECT_EQ(count(doc, "<w:tr>"), 6u);
  EXPECT_EQ(count(doc, "<w:trPr>"), 0u);
  // Captions travel with their pictures: "1" then "3".
  EXPECT_LT(doc.find(">1</w:t>"), doc.find(">3</w:t>"));
  EXPECT_EQ(doc.find(">2</w:t>"), std::string::npos);
  EXPECT_NE(doc.find("</w:tbl><w:sectPr>"), std::string::npos);
}

// The template has rows of 2, 2 and 1 cells under two columns. Its 5 cells round up to 3 full
// rows, a capacity of 6, so all 5 pictures fit in one table and one filler completes it.
TEST_F(Rebuild, CapacityRoundsTheTemplateUpToWholeRows) {
  std::string cell = "<w:tc><w:p><w:r><w:drawing>x</w:drawing></w:r></w:p></w:tc>";
  std::string body = "<w:tbl><w:tblPr><w:tblW/></w:tblPr><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid><w:tr>" + cell +
                     cell + "</w:tr><w:tr>" + cell + cell + "</w:tr><w:tr>" + cell + "</w:tr></w:tbl>";
  std::string doc = "<w:document><w:body>" + body + "<w:sectPr/></w:body></w:document>";
  auto rebuilt = rebuild_docx(write({{"word/document.xml", doc}}), out_, 1);
  ASSERT_TRUE(rebuilt.ok()) << rebuilt.error().detail;
  EXPECT_EQ(rebuilt.value()["last_table_cells"], 5);
  EXPECT_EQ(count(document(out_), "<w:tc><w:p/></w:tc>"), 1u);
}

TEST_F(Rebuild, Failures) {
  auto doc = [](const std::string& body) {
    return std::vector<ZipEntry>{{"word/document.xml", "<w:document><w:body>" + body + "</w:body></w:document>"}};
  };
  std::string tbl = "<w:tbl><w:tblPr/><w:tblGrid/><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
  std::string pic =
      "<w:tbl><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc><w:drawing>x</w:drawing></w:tc></w:tr></w:tbl>";
  // 25 pictures at six a table make 5 pages, the last with a single picture.
  std::string five = write(picture_docx(numbered_pngs(25), {}));
  struct Case {
    std::string path;
    std::uint32_t start;
    AppError error;
  };
  // A start page beyond the last is reported before missing pictures: the same picture-less table
  // gives a different error for page 1 and page 2. With two tables page 2 exists, but only the
  // first holds a picture.
  const Case cases[] = {
      {write(doc("<w:p/>")), 1, app_error_new("UNKNOWN", "文档里没有找到表格")},
      {write(doc(tbl)), 1, app_error_new("UNKNOWN", "文档里没有找到带图片的表格")},
      {write(doc(tbl)), 2, app_error_new("DOCX.PAGE_RANGE", "起始页 2 超出文档总页数 1，没有可重建的内容")},
      {five, 6, app_error_new("DOCX.PAGE_RANGE", "起始页 6 超出文档总页数 5，没有可重建的内容")},
      {write(doc(pic + tbl)), 2, app_error_new("UNKNOWN", "起始页之后没有找到带图片的表格")},
      {write(doc(pic)), 1, app_error_new("UNKNOWN", "表模板缺少 tblPr")},
      {write({{"word/document.xml", "<w:document/>"}}), 1, app_error_new("UNKNOWN", "缺少 w:body")},
      {write({{"word/x.xml", "x"}}), 1, app_error_new("DOCX.NO_DOCUMENT", "docx 缺少 word/document.xml: No such file")},
  };
  for (const Case& c : cases) {
    auto rebuilt = rebuild_docx(c.path, out_, c.start);
    ASSERT_FALSE(rebuilt.ok()) << c.path;
    EXPECT_EQ(rebuilt.error().code, c.error.code);
    EXPECT_EQ(rebuilt.error().detail, c.error.detail);
  }
  // All cases share the output path, so this shows that none of the failures wrote it.
  EXPECT_FALSE(fs::exists(out_));
}

TEST_F(Rebuild, HugeTablePropertiesRepeatedPerTableEndInAClearFailureUnderAMemoryLimit) {
  // A one-cell template with a megabyte of table properties, then 2,000
  // picture cells: every new table would repeat the properties (2 GB).
  std::string cell = "<w:tc><w:p><w:r><w:drawing>x</w:drawing></w:r></w:p></w:tc>";
  // The template holds one cell, so each of the 2,001 pictures gets a table of its own with this
  // megabyte repeated in it.
  std::string props = "<w:tblPr><w:tblW w:x=\"" + std::string(std::size_t{1} << 20, 'p') + "\"/></w:tblPr>";
  std::string cells;
  for (int i = 0; i < 2000; ++i) cells += cell;
  std::string body = "<w:tbl>" + props + "<w:tblGrid><w:gridCol/></w:tblGrid><w:tr>" + cell +
                     "</w:tr></w:tbl><w:tbl><w:tblPr/><w:tblGrid/><w:tr>" + cells + "</w:tr></w:tbl>";
  std::string doc = "<w:document><w:body>" + body + "<w:sectPr/></w:body></w:document>";
  std::string in = write({{"word/document.xml", doc}});
  LimitedRun run = run_with_memory_budget(std::uint64_t{512} << 20, [&] {
    auto rebuilt = rebuild_docx(in, out_, 1);
    return rebuilt.ok() ? "ok" : rebuilt.error().detail;
  });
  EXPECT_TRUE(run.exited);
  // The limit is worked out from the input's size, so the exact text tells a refusal by size from
  // some other failure under the 512 MiB budget.
  EXPECT_EQ(run.text, rebuilt_too_large_text(rebuilt_document_limit(doc.size(), {})));
  EXPECT_FALSE(fs::exists(out_));
}

TEST_F(Rebuild, OutputMayBeTheInputAndOpensInLibreOffice) {
  PictureDocOptions options;
  options.captions = true;
  options.header = "页眉";
  // Seven of 18 pictures go, leaving 11: one table of 6 and one of 5, hence two tables and two
  // pages.
  std::string in = write(delete_pictures(picture_docx(numbered_pngs(18), options), {0, 1, 2, 3, 4, 5, 6}));
  auto rebuilt = rebuild_docx(in, in, 1);
  ASSERT_TRUE(rebuilt.ok()) << rebuilt.error().detail;
  EXPECT_EQ(rebuilt.value()["tables"], 2);
  EXPECT_EQ(count(document(in), "<w:drawing>"), 11u);
  EXPECT_EQ(xmllint_complaints(in), "");
  EXPECT_EQ(libreoffice_pages(in), 2);
}

class RebuildCommand : public CommandTest {
 protected:
  RebuildCommand() { register_docx_commands(registry_); }
  TempDir tmp_;
};

TEST_F(RebuildCommand, AnswersTheCounts) {
  write_zip(tmp_.path() / "a.docx", picture_docx(numbered_pngs(7), {}));
  std::string out = (tmp_.path() / "b.docx").string();
  json reply =
      value("rebuild_docx", {{"path", (tmp_.path() / "a.docx").string()}, {"out_path", out}, {"start_page", 0}});
  // 7 pictures occupy two tables of six cells, so 5 empty cells are dropped and the last table
  // holds 1. Start page 0 covers the whole document.
  EXPECT_EQ(reply, counts(7, 5, 2, 1, out));
}

}  // namespace
}  // namespace vellicor
