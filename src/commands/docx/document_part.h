// word/document.xml of an open package, read whole as UTF-8 text.
#pragma once

#include <string>

#include "app/result.h"
#include "commands/docx/docx_package.h"

namespace vellicor {

// Fails with "DOCX.NO_DOCUMENT" {"path": the package's path}
// "docx 缺少 word/document.xml: {}" (the reader's text) when there is no such
// entry, or "UNKNOWN" with the read error.
Result<std::string> read_document_part(DocxPackage& package);

}  // namespace vellicor
