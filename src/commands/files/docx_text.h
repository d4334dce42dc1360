// The plain text that Word shows for a fragment of WordprocessingML.
#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// Joins the contents of every text run "<w:t ...>...</w:t>" (the opening tag
// is "<w:t" at a word boundary, so <w:tab/>, <w:tbl>, <w:tc> and <w:tr> do
// not count; the content ends at the first "</w:t>" and may not hold a line
// feed, else that run gives nothing), decodes the five predefined entities
// in one pass (&amp;lt; gives "&lt;"), and trims White_Space at both ends.
// An empty element <w:t/> counts as an opening tag.
std::string docx_plain_text(std::string_view xml);

}  // namespace vellicor
