// Names of the package parts the document tools read and rewrite.
#pragma once

#include <string_view>

namespace vellicor {

// The main document part.
inline constexpr std::string_view kDocumentPart = "word/document.xml";
// The content-type declarations of the package's parts.
inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";

}  // namespace vellicor
