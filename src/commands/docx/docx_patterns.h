// The regular expressions the document tools match against relationship
// parts, content types and document XML, each compiled once.
#pragma once

#include "commands/docx/xml_pattern.h"

namespace vellicor::docx_patterns {

// One self-closing relationship element; group 1 is its attribute text.
const XmlPattern& relationship();
// Id="(rId\d+)": a relationship identifier in an attribute text.
const XmlPattern& relationship_id();
// Target="media/([^"]+)": the picture a relationship names.
const XmlPattern& media_target();
// Target="([^"]+)" and Type="([^"]+)".
const XmlPattern& target();
const XmlPattern& type();
// rId(\d+): identifier numbers used anywhere in a text.
const XmlPattern& id_number();
// <w:pgNumType[^>]*/>: self-closing page-number settings.
const XmlPattern& page_numbering();
// <w:(header|footer)Reference[^>]*/>: header and footer references.
const XmlPattern& header_footer_reference();
// r:id="(rId\d+)" and r:embed="(rId\d+)".
const XmlPattern& reference_id();
const XmlPattern& embed_id();

}  // namespace vellicor::docx_patterns
