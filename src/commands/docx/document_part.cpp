/*
 * Finds the main document entry in an open package and returns its text, or an error.
 */
#include "commands/docx/document_part.h"

#include <zip.h>

#include "commands/docx/package_parts.h"

namespace vellicor {

Result<std::string> read_document_part(DocxPackage& package) {
  auto index = package.find(kDocumentPart);
  if (!index) {
    zip_error_t error;
    // No libzip call failed here, so an error object is filled by hand to borrow libzip's wording.
    zip_error_init_with_code(&error, ZIP_ER_NOENT);
    AppError missing = app_error_with_path(
        "DOCX.NO_DOCUMENT", std::string("docx 缺少 word/document.xml: ") + zip_error_strerror(&error), package.path());
    // Freed only after the text is copied into missing, since the string belongs to the error
    // object.
    zip_error_fini(&error);
    return missing;
  }
  auto text = package.read_text(*index);
  if (!text.ok()) return app_error_new("UNKNOWN", text.error());
  return std::move(text).value();
}

}  // namespace vellicor
