/*
 * Finds elements in WordprocessingML by searching for literal markers and comparing what follows
 * them. Cells and tables share one depth-counting scan, while cut_element takes the first closing
 * marker it meets. docx_body_inner first narrows the document with body_range and then splits that
 * range at the offset from last_sect_pr. Results are offsets or views into the caller's text,
 * which must outlive the views.
 */
#include "commands/docx/xml_scan.h"

#include "text/white_space.h"

namespace vellicor {
namespace {

constexpr std::string_view kBodyOpen = "<w:body>";
constexpr std::string_view kBodyClose = "</w:body>";

// Tracks nesting with a counter and records a span only when depth returns to 0. For
// "<w:tc><w:tc></w:tc></w:tc>" depth runs 1, 2, 1, 0 and the single span is start 0, size 26.
std::vector<TextSpan> outermost_spans(std::string_view text, std::string_view open, std::string_view close) {
  std::vector<TextSpan> spans;
  std::size_t depth = 0;
  std::size_t start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    pos = text.find('<', pos);
    if (pos == std::string_view::npos) break;
    if (opens_element_at(text, pos, open)) {
      if (depth == 0) start = pos;
      ++depth;
      std::size_t gt = text.find('>', pos);
      // A start tag without '>' ends the scan, and the spans completed so far are still returned.
      if (gt == std::string_view::npos) break;
      pos = gt + 1;
    } else if (depth > 0 && text.compare(pos, close.size(), close) == 0) {
      pos += close.size();
      if (--depth == 0) spans.push_back(TextSpan{start, pos - start});
    } else {
      // Moves past this '<' only, so the next search finds the following tag.
      ++pos;
    }
  }
  return spans;
}

// pos must not exceed the text size, or substr throws; both callers test this first. White space
// is recognised by trimming making the rest shorter.
bool white_space_at(std::string_view text, std::size_t pos) {
  std::string_view rest = text.substr(pos);
  return !rest.empty() && trim_start_white_space(rest).size() < rest.size();
}

// True when the tag whose name ends at pos closes itself: "/>" right
// there, or white space, attributes without '>' and then "/>".
bool self_closing_at(std::string_view text, std::size_t pos) {
  if (text.compare(pos, 2, "/>") == 0) return true;
  if (pos >= text.size() || !white_space_at(text, pos)) return false;
  std::size_t gt = text.find('>', pos);
  return gt != std::string_view::npos && text[gt - 1] == '/';
}

// True when an element opened by `open` before pos has no `close` between
// its start and pos.
bool inside_open_element(std::string_view text, std::size_t pos, std::string_view open, std::string_view close) {
  // Takes the nearest opener at or before pos. If its start tag is self-closing or ends after pos,
  // it cannot contain pos.
  std::size_t at = text.rfind(open, pos);
  if (at == std::string_view::npos) return false;
  std::size_t gt = text.find('>', at);
  if (gt == std::string_view::npos || gt > pos || text[gt - 1] == '/') return false;
  std::size_t closed = text.find(close, gt);
  return closed == std::string_view::npos || closed > pos;
}

}  // namespace

bool opens_element_at(std::string_view text, std::size_t pos, std::string_view marker) {
  // pos may equal the text size, which simply gives false, but a larger pos makes compare throw.
  if (text.compare(pos, marker.size(), marker) != 0) return false;
  std::size_t after = pos + marker.size();
  if (after == text.size()) return true;
  char c = text[after];
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '>';
}

std::vector<TextSpan> split_table_cells(std::string_view text) { return outermost_spans(text, "<w:tc", "</w:tc>"); }

std::vector<TextSpan> split_top_level_tables(std::string_view text) {
  return outermost_spans(text, "<w:tbl", "</w:tbl>");
}

std::optional<TextSpan> cut_element(std::string_view text, std::string_view open, std::string_view close) {
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(open, from);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t after = at + open.size();
    if (after < text.size() && (text[after] == '>' || white_space_at(text, after))) {
      // The closing marker is searched for only after the start tag's '>', so the returned span
      // always holds a whole start tag.
      std::size_t gt = text.find('>', after);
      if (gt == std::string_view::npos) return std::nullopt;
      std::size_t end = text.find(close, gt + 1);
      if (end == std::string_view::npos) return std::nullopt;
      return TextSpan{at, end + close.size() - at};
    }
    from = after;
  }
}

std::optional<std::size_t> last_sect_pr(std::string_view text) {
  constexpr std::string_view kSectPr = "<w:sectPr";
  std::size_t pos = text.size();
  while (pos > 0) {
    // Searches backwards; pos - 1 makes each hit lie strictly before the previous one, so the loop
    // ends. A rejected hit at offset 0 sets pos to 0 and stops it.
    std::size_t at = text.rfind(kSectPr, pos - 1);
    if (at == std::string_view::npos) return std::nullopt;
    if (opens_element_at(text, at, kSectPr)) return at;
    // "<w:sectPr/>" fails the test above because of its '/', so it is checked separately here.
    if (self_closing_at(text, at + kSectPr.size()) &&
        !inside_open_element(text, at, "<w:sectPrChange", "</w:sectPrChange>"))
      return at;
    pos = at;
  }
  return std::nullopt;
}

Result<TextSpan, std::string> body_range(std::string_view document) {
  std::size_t b = document.find(kBodyOpen);
  if (b == std::string_view::npos) return err(std::string("缺少 w:body"));
  std::size_t c = document.rfind(kBodyClose);
  if (c == std::string_view::npos) return err(std::string("缺少 /w:body"));
  std::size_t start = b + kBodyOpen.size();
  // Guards the subtraction below, which would wrap around. In "</w:body><w:body>" c is 0 and start
  // is 17, so the document is refused. Equal values are an empty body and pass.
  if (c < start) return err(std::string("w:body 结构不完整"));
  return TextSpan{start, c - start};
}

Result<BodyInner, std::string> docx_body_inner(std::string_view document) {
  TextSpan range = TRY(body_range(document));
  std::string_view inner = range.of(document);
  auto s = last_sect_pr(inner);
  if (!s) return BodyInner{inner, {}};
  // The offset from last_sect_pr counts from inner, not from the document. The second part runs to
  // the end of the body, including anything after the section element.
  return BodyInner{inner.substr(0, *s), inner.substr(*s)};
}

}  // namespace vellicor
