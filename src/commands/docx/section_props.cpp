/*
 * Locates section property elements by walking from '<' to '<' with a depth count, and merges
 * namespace declarations between two root start tags. Both jobs work on plain text and byte
 * offsets, so a span is meaningful only for the text it was found in. For the merge, root_tag
 * bounds both start tags, the shared pattern lists their prefixes, and what is missing goes in by
 * one insertion into the head.
 */
#include "commands/docx/section_props.h"

#include <set>

#include "commands/docx/xml_pattern.h"

namespace vellicor {
namespace {

constexpr std::string_view kOpen = "<w:sectPr";
constexpr std::string_view kClose = "</w:sectPr>";
constexpr std::string_view kRoot = "<w:document";

// True when "<w:sectPr" at pos names the element itself (not sectPrChange).
bool sect_pr_at(std::string_view text, std::size_t pos) {
  if (text.compare(pos, kOpen.size(), kOpen) != 0) return false;
  std::size_t after = pos + kOpen.size();
  // '/' is accepted here, unlike in opens_element_at, so that "<w:sectPr/>" counts as a section.
  return after == text.size() || std::string_view(" \t\r\n>/").find(text[after]) != std::string_view::npos;
}

const XmlPattern& namespace_declaration() {
  // Compiled on the first call and then shared. The colon is required, so a default xmlns="..." is
  // not matched; group 1 is the prefix.
  static const XmlPattern p(R"re(\sxmlns:([A-Za-z_][A-Za-z0-9_.\-]*)="[^"]*")re");
  return p;
}

// The start tag of the root element: from "<w:document" through its '>'.
std::optional<TextSpan> root_tag(std::string_view text) {
  std::size_t at = text.find(kRoot);
  while (at != std::string_view::npos && !opens_element_at(text, at, kRoot)) at = text.find(kRoot, at + 1);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  return TextSpan{at, close + 1 - at};
}

}  // namespace

std::vector<TextSpan> section_spans(std::string_view text) {
  std::vector<TextSpan> spans;
  std::size_t depth = 0;
  std::size_t start = 0;
  for (std::size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos + 1)) {
    if (sect_pr_at(text, pos)) {
      std::size_t tag_end = text.find('>', pos);
      if (tag_end == std::string_view::npos) break;
      bool self_closing = text[tag_end - 1] == '/';
      if (depth == 0) start = pos;
      // A self-closing element leaves depth alone, as no closing marker will follow to lower it
      // again.
      if (self_closing) {
        if (depth == 0) spans.push_back(TextSpan{start, tag_end + 1 - start});
      } else {
        ++depth;
      }
      pos = tag_end;
    } else if (depth > 0 && text.compare(pos, kClose.size(), kClose) == 0) {
      // kClose includes its '>', so "</w:sectPrChange>" does not lower depth. With a "<w:sectPr/>"
      // nested in a sectPr, depth goes 1, 1, 0 and one span results.
      if (--depth == 0) spans.push_back(TextSpan{start, pos + kClose.size() - start});
      pos += kClose.size() - 1;
    }
  }
  return spans;
}

std::string with_namespaces_of(std::string head, std::string_view other) {
  auto own = root_tag(head);
  auto theirs = root_tag(other);
  if (!own || !theirs) return head;
  std::set<std::string, std::less<>> declared;
  for (const PatternMatch& m : namespace_declaration().find_all(own->of(head))) declared.emplace(m.group(1));
  std::string added;
  for (const PatternMatch& m : namespace_declaration().find_all(theirs->of(other)))
    if (declared.emplace(m.group(1)).second) added += " " + std::string(m.whole.substr(1));
  if (added.empty()) return head;
  // end() - 1 is the '>' itself; in a self-closing tag the text must go before the '/' as well.
  std::size_t close = own->end() - 1;
  if (close > own->start && head[close - 1] == '/') --close;
  head.insert(close, added);
  return head;
}

}  // namespace vellicor
