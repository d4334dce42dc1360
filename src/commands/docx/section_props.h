// The section properties inside a document body and the namespaces of a
// document's root element, found as text the way the other document tools
// scan WordprocessingML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/docx/xml_scan.h"

namespace vellicor {

// The outermost "<w:sectPr>" elements of a text, in order: the section
// breaks of a body (inside paragraph properties) and its final section
// properties. A self-closing "<w:sectPr/>" is one span; "<w:sectPrChange"
// (former properties) is not a section, and a sectPr nested in it belongs to
// the outer span. An element still open at the end is dropped.
std::vector<TextSpan> section_spans(std::string_view text);

// The text with every span replaced by what `replace` answers for its text
// and its index among the spans.
template <class F>
std::string replace_spans(std::string_view text, const std::vector<TextSpan>& spans, F&& replace) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    out.append(text.substr(copied, spans[i].start - copied));
    out.append(replace(spans[i].of(text), i));
    copied = spans[i].end();
  }
  out.append(text.substr(copied));
  return out;
}

// The start tag of the root element "<w:document ...>" with every namespace
// declaration (xmlns:p="...") of `other`'s root start tag whose prefix it
// lacks appended, so that the markup of another document pasted into this
// one keeps its prefixes bound. `head` is the text before the body; it is
// returned unchanged when either root tag is missing.
std::string with_namespaces_of(std::string head, std::string_view other);

}  // namespace vellicor
