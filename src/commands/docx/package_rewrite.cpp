/*
 * Feeds a package entry by entry into a DocxWriter, matching replacement texts by exact name. An
 * early return through TRY drops the unfinished writer, which leaves out_path untouched.
 */
#include "commands/docx/package_rewrite.h"

#include "commands/docx/docx_writer.h"

namespace vellicor {

Status rewrite_docx_package(DocxPackage& source, const std::string& out_path,
                            std::map<std::string, std::string> replaced, const std::vector<AddedEntry>& added) {
  DocxWriter writer = TRY(DocxWriter::create(out_path));
  for (std::uint64_t i = 0; i < source.entry_count(); ++i) {
    auto name = source.entry_name(i);
    if (!name.ok()) return app_error_new("UNKNOWN", name.error());
    if (name->ends_with('/')) continue;
    // A replacement whose name matches no entry of source is never written.
    auto part = replaced.find(name.value());
    if (part != replaced.end()) TRY(writer.add_text(name.value(), std::move(part->second)));
    else TRY(writer.add_copy(name.value(), source, i));
  }
  for (const AddedEntry& entry : added) TRY(writer.add_copy(entry.name, *entry.from, entry.index));
  return writer.finish();
}

}  // namespace vellicor
