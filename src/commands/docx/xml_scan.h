// Text scanning of WordprocessingML without an XML tree: elements are found
// by literal markers ("<w:tc", "</w:tc>"), compared byte for byte with the
// prefix "w:" written literally. Positions are byte offsets into the
// scanned text. The scans never fail: an absent marker gives nothing or an
// empty list.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"

namespace vellicor {

// A slice of a scanned text.
struct TextSpan {
  std::size_t start = 0;
  std::size_t size = 0;
  std::size_t end() const { return start + size; }
  std::string_view of(std::string_view text) const { return text.substr(start, size); }
  bool operator==(const TextSpan&) const = default;
};

// True when `marker` stands at pos and opens an element of exactly that
// name: the byte after it is tab, line feed, carriage return, space or '>',
// or the marker ends the text ("<w:tc/>" and "<w:tcPr" do not qualify).
bool opens_element_at(std::string_view text, std::size_t pos, std::string_view marker);

// The outermost "<w:tc ...>...</w:tc>" spans in order: nested cells belong
// to their outer cell, a closing marker at depth 0 is ignored and a span
// still open at the end is dropped.
std::vector<TextSpan> split_table_cells(std::string_view text);

// The outermost "<w:tbl ...>...</w:tbl>" spans in order, by the same rules.
std::vector<TextSpan> split_top_level_tables(std::string_view text);

// The first element from `open` (such as "<w:tblPr") through the first
// `close` after the end of its start tag. An occurrence of `open` counts
// only when the character after it is '>' or Unicode White_Space (so
// "<w:tblPrEx", "<w:tblPr/>" and a marker at the very end are passed
// over). Nesting is not counted. Nothing when no such element is complete.
std::optional<TextSpan> cut_element(std::string_view text, std::string_view open, std::string_view close);

// The offset of the last "<w:sectPr" element: a start tag (by
// opens_element_at, so "<w:sectPrChange" is never taken) or a self-closing
// "<w:sectPr/>" that does not stand inside an open "<w:sectPrChange>" (the
// recorded former properties of a section), or nothing.
std::optional<std::size_t> last_sect_pr(std::string_view text);

// The parts of word/document.xml between its first "<w:body>" and its last
// "</w:body>": the body content and the final section properties, which
// begin at the last "<w:sectPr" start tag (empty when there is none).
struct BodyInner {
  std::string_view content;
  std::string_view sect_pr;
};

// Fails with "缺少 w:body", "缺少 /w:body", or "w:body 结构不完整" when the
// last "</w:body>" lies before the end of the first "<w:body>".
Result<BodyInner, std::string> docx_body_inner(std::string_view document);

// The range of the body content of word/document.xml: from just after the
// first "<w:body>" to the last "</w:body>"; the same failure texts.
Result<TextSpan, std::string> body_range(std::string_view document);

}  // namespace vellicor
