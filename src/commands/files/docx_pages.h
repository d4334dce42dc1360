// The number of pages of a Word document, counted as text without laying it
// out: one page, plus one for every mark in the body that starts a new page,
// or the page count the document's extended properties state when that is
// more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// Counts the page marks of word/document.xml as its text arrives in pieces
// (a tag may straddle two pieces), without holding the text. The pages are
// 1 plus
//  - every explicit page break (a w:br start tag with w:type="page");
//  - every section break: a section properties element after the first,
//    unless its section type (<w:type w:val="..."/>) is continuous or
//    nextColumn (a section that starts on the same page or column);
//  - every paragraph marked to start on a new page (w:pageBreakBefore, not
//    switched off by w:val false/0/off), unless no other paragraph or table
//    stands before it in its section: the section already starts a page.
// Pages that Word or LibreOffice start because the content runs over a page
// leave no mark and are not seen.
class DocxPageMarks {
 public:
  void add(std::string_view piece);
  std::uint64_t pages() const { return pages_; }

 private:
  void tag(std::string_view tag);

  std::string partial_;  // an unfinished tag carried to the next piece
  bool in_tag_ = false;
  std::uint64_t pages_ = 1;
  int section_depth_ = 0;
  std::optional<std::string> section_type_;
  bool first_section_ = true;
  std::uint64_t blocks_ = 0;  // paragraphs (and tables, as two) since the section began
};

// The pages DocxPageMarks counts in a whole text.
std::uint64_t docx_body_pages(std::string_view document);

// The package part holding the document's extended properties, among them
// the page count its writer laid out (Word and LibreOffice on saving, the
// book export as it paginates).
inline constexpr std::string_view kAppPropertiesPart = "docProps/app.xml";

// The page count an extended-properties text states in <Pages>N</Pages>;
// nothing without one or when it is not a number of 1 or more.
std::optional<std::uint64_t> stated_pages(std::string_view app_xml);

// The extended-properties text stating `pages` (replacing a stated count, or
// added before "</Properties>", a self-closing <Properties .../> opened for
// it); without `pages`, the text with its stated count removed.
std::string with_stated_pages(std::string app_xml, std::optional<std::uint64_t> pages);

// The pages of a document whose body marks count `marked`: those its
// extended properties state when they are more (content that runs over a
// page leaves no mark), else `marked`.
std::uint64_t docx_pages(std::uint64_t marked, std::optional<std::string_view> app_xml);
// The same for the whole text of word/document.xml.
std::uint64_t docx_pages(std::string_view document, std::optional<std::string_view> app_xml);

}  // namespace vellicor
