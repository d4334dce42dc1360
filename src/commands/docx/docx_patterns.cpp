/*
 * Each function here compiles its pattern on its first call, in a function-local static, and hands
 * out that same object by reference afterwards.
 */
#include "commands/docx/docx_patterns.h"

namespace vellicor::docx_patterns {

#define VELLICOR_PATTERN(fn, text)   \
  const XmlPattern& fn() {           \
    static const XmlPattern p(text); \
    return p;                        \
  }

// The space after the element name keeps the enclosing Relationships element, whose name begins
// the same way, from matching.
VELLICOR_PATTERN(relationship, R"re(<Relationship ([^>]*)/>)re")
VELLICOR_PATTERN(relationship_id, R"re(Id="(rId\d+)")re")
VELLICOR_PATTERN(media_target, R"re(Target="media/([^"]+)")re")
VELLICOR_PATTERN(target, R"re(Target="([^"]+)")re")
VELLICOR_PATTERN(type, R"re(Type="([^"]+)")re")
VELLICOR_PATTERN(id_number, R"re(rId(\d+))re")
VELLICOR_PATTERN(page_numbering, R"re(<w:pgNumType[^>]*/>)re")
VELLICOR_PATTERN(header_footer_reference, R"re(<w:(header|footer)Reference[^>]*/>)re")
VELLICOR_PATTERN(reference_id, R"re(r:id="(rId\d+)")re")
VELLICOR_PATTERN(embed_id, R"re(r:embed="(rId\d+)")re")

#undef VELLICOR_PATTERN

}  // namespace vellicor::docx_patterns
