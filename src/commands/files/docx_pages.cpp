/*
 * Estimates a Word document's page count by scanning its XML as text. DocxPageMarks::add cuts
 * incoming pieces into tags and hands them to tag, which keeps a running page total, the nesting
 * depth of section properties and a count of blocks since the section began, so pieces must arrive
 * in document order. docx_pages then weighs that total against the number in the extended
 * properties, which stated_pages reads and with_stated_pages writes.
 */
#include "commands/files/docx_pages.h"

namespace vellicor {
namespace {

// A tag longer than this is not one the count looks at; it is dropped
// rather than held.
constexpr std::size_t kMaxTag = 64 * 1024;

constexpr std::string_view kPagesOpen = "<Pages>";
constexpr std::string_view kPagesClose = "</Pages>";

// True when the tag names exactly the element `name` (the byte after the
// name is a blank, '>' or '/').
bool names(std::string_view tag, std::string_view name) {
  // The size test keeps the index below in range. Looking at the next byte stops "<w:pPr>" and
  // "<w:pageBreakBefore/>" from passing as "<w:p".
  if (!tag.starts_with(name) || tag.size() == name.size()) return false;
  return std::string_view(" \t\r\n>/").find(tag[name.size()]) != std::string_view::npos;
}

bool self_closing(std::string_view tag) { return tag.size() >= 2 && tag[tag.size() - 2] == '/'; }

// The value of the attribute `key` (such as w:val=") in a tag, or nothing.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view key) {
  std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t from = at + key.size();
  std::size_t quote = tag.find('"', from);
  if (quote == std::string_view::npos) return std::nullopt;
  return tag.substr(from, quote - from);
}

}  // namespace

void DocxPageMarks::add(std::string_view piece) {
  std::size_t pos = 0;
  while (pos < piece.size()) {
    // When in_tag_ is still set from the piece before, the search for '>' starts at the beginning
    // of this one: "<w:b" followed by "r/>" is joined to "<w:br/>".
    if (!in_tag_) {
      std::size_t open = piece.find('<', pos);
      if (open == std::string_view::npos) return;
      in_tag_ = true;
      partial_.clear();
      pos = open;
    }
    std::size_t close = piece.find('>', pos);
    std::string_view part =
        piece.substr(pos, close == std::string_view::npos ? std::string_view::npos : close + 1 - pos);
    if (partial_.size() + part.size() <= kMaxTag) partial_ += part;
    if (close == std::string_view::npos) return;
    if (partial_.size() <= kMaxTag) tag(partial_);
    in_tag_ = false;
    pos = close + 1;
  }
}

void DocxPageMarks::tag(std::string_view t) {
  if (names(t, "<w:sectPr")) {
    // Reset at the outermost element, so that a section naming no type does not inherit the type
    // of the section before it.
    if (section_depth_ == 0) section_type_.reset();
    if (!self_closing(t)) {
      ++section_depth_;
      return;
    }
    if (section_depth_ > 0) return;
  } else if (t == "</w:sectPr>" && section_depth_ > 0) {
    // Section properties may be nested; the section ends when the depth is back at 0, not at an
    // inner closing tag.
    if (--section_depth_ > 0) return;
  } else {
    if (section_depth_ > 0) {
      if (names(t, "<w:type")) section_type_ = std::string(attribute(t, "w:val=\"").value_or(""));
    } else if (names(t, "<w:br")) {
      if (t.find("w:type=\"page\"") != std::string_view::npos) ++pages_;
    } else if (names(t, "<w:p")) {
      ++blocks_;
    } else if (names(t, "<w:tbl")) {
      blocks_ += 2;
    } else if (names(t, "<w:pageBreakBefore")) {
      auto val = attribute(t, "w:val=\"");
      bool off = val && (*val == "false" || *val == "0" || *val == "off");
      // blocks_ already includes the paragraph holding this mark: 1 means it opens the section and
      // adds nothing, while a second paragraph makes it 2 and adds a page.
      if (!off && blocks_ > 1) ++pages_;
    }
    return;
  }
  // A section's properties end: they follow its content and name how it starts.
  bool same_page = section_type_ && (*section_type_ == "continuous" || *section_type_ == "nextColumn");
  // The first section uses the page that pages_ starts with. If a second section names no type,
  // its end raises the total from 1 to 2; if it is "continuous", the total stays 1.
  if (!first_section_ && !same_page) ++pages_;
  first_section_ = false;
  blocks_ = 0;
}

std::uint64_t docx_body_pages(std::string_view document) {
  DocxPageMarks marks;
  marks.add(document);
  return marks.pages();
}

std::optional<std::uint64_t> stated_pages(std::string_view app_xml) {
  std::size_t open = app_xml.find(kPagesOpen);
  if (open == std::string_view::npos) return std::nullopt;
  std::size_t from = open + kPagesOpen.size();
  std::size_t close = app_xml.find(kPagesClose, from);
  // Nine digits at most keep the value at or below 999999999, so the sum below cannot overflow.
  if (close == std::string_view::npos || close == from || close - from > 9) return std::nullopt;
  std::uint64_t pages = 0;
  for (char c : app_xml.substr(from, close - from)) {
    if (c < '0' || c > '9') return std::nullopt;
    pages = pages * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (pages == 0) return std::nullopt;
  return pages;
}

std::string with_stated_pages(std::string app_xml, std::optional<std::uint64_t> pages) {
  // Without a count the element is empty, so the same replace that updates a stated count also
  // deletes it.
  std::string element = pages ? std::string(kPagesOpen) + std::to_string(*pages) + std::string(kPagesClose) : "";
  std::size_t open = app_xml.find(kPagesOpen);
  std::size_t close = open == std::string::npos ? open : app_xml.find(kPagesClose, open);
  if (close != std::string::npos) return app_xml.replace(open, close + kPagesClose.size() - open, element);
  if (!pages) return app_xml;
  std::size_t end = app_xml.rfind("</Properties>");
  if (end != std::string::npos) return app_xml.insert(end, element);
  std::size_t root = app_xml.find("<Properties");
  std::size_t tag_end = root == std::string::npos ? root : app_xml.find('>', root);
  if (tag_end == std::string::npos || app_xml[tag_end - 1] != '/') return app_xml;
  // Overwrites the two bytes "/>": with 5 pages, "<Properties/>" becomes
  // "<Properties><Pages>5</Pages></Properties>".
  return app_xml.replace(tag_end - 1, 2, ">" + element + "</Properties>");
}

std::uint64_t docx_pages(std::uint64_t marked, std::optional<std::string_view> app_xml) {
  std::optional<std::uint64_t> stated = app_xml ? stated_pages(*app_xml) : std::nullopt;
  // With 3 marked pages, a stated 7 gives 7 and a stated 2 gives 3.
  return stated && *stated > marked ? *stated : marked;
}

std::uint64_t docx_pages(std::string_view document, std::optional<std::string_view> app_xml) {
  return docx_pages(docx_body_pages(document), app_xml);
}

}  // namespace vellicor
