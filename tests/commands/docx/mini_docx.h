// Hand-written small packages for the text-surgery tests: a body, its final
// section properties, relationship elements and media entries, nothing else
// unless asked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/docx/docx_fixture.h"

namespace vellicor::testing {

// The full type URI goes into every image relationship, because Office Open XML tells an image
// from a header by this value and not by the target's extension.
inline const std::string kImageType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline const std::string kHeaderType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";

inline std::string image_rel(const std::string& id, const std::string& file) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kImageType + "\" Target=\"media/" + file + "\"/>";
}
inline std::string header_rel(const std::string& id, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kHeaderType + "\" Target=\"" + target + "\"/>";
}
// The id has to match one made by image_rel in MiniDoc::rels, or the blip refers to nothing.
inline std::string picture(const std::string& id) {
  return "<w:p><w:r><w:drawing><a:blip r:embed=\"" + id + "\"/></w:drawing></w:r></w:p>";
}

// The defaults alone make a complete package: one empty paragraph, a page size and an empty
// relationships part.
struct MiniDoc {
  std::string body = "<w:p/>";
  std::string sect = "<w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr>";
  // An empty string still writes the relationships part, with no elements in it; std::nullopt
  // leaves the part out.
  std::optional<std::string> rels = "";
  std::vector<std::string> media;  // names below word/media/, PNG content
  std::vector<ZipEntry> extra;
  std::string types = "<Default Extension=\"png\" ContentType=\"image/png\"/>";
};

// The body goes before the section properties because w:sectPr must be the last child of w:body.
inline std::vector<ZipEntry> mini_docx(const MiniDoc& d) {
  std::vector<ZipEntry> out{{"[Content_Types].xml",
                             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
                                 d.types + "</Types>"},
                            {"word/document.xml", "<w:document xmlns:w=\"w\" xmlns:r=\"r\" xmlns:a=\"a\"><w:body>" +
                                                      d.body + d.sect + "</w:body></w:document>"}};
  if (d.rels)
    out.push_back({"word/_rels/document.xml.rels", "<Relationships xmlns=\"rel\">" + *d.rels + "</Relationships>"});
  // The name's length is the third argument, so "a.png" passes 5 and "bb.png" passes 6, while
  // names of equal length pass the same value.
  for (const std::string& m : d.media)
    out.push_back({"word/media/" + m, png_bytes(4, 3, static_cast<std::uint8_t>(m.size()))});
  for (const ZipEntry& e : d.extra) out.push_back(e);
  return out;
}

}  // namespace vellicor::testing
