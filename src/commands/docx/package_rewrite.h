// Writing a changed copy of a DOCX package: the parts a caller replaces get
// their new text, every other entry is carried over unchanged (folder
// entries are dropped), and entries copied from other packages follow.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/result.h"
#include "commands/docx/docx_package.h"

namespace vellicor {

// An entry of another package written under a new name after the source's
// entries.
struct AddedEntry {
  DocxPackage* from = nullptr;
  std::uint64_t index = 0;
  std::string name;
};

// Writes out_path (see DocxWriter for how it is put in place): the entries
// of source in central-directory order, `replaced` parts with their new text,
// then `added`. Failures: those of DocxWriter::create and finish, and
// "UNKNOWN" with the reader's text when an entry name cannot be read or the
// writer's text when an entry cannot be started.
Status rewrite_docx_package(DocxPackage& source, const std::string& out_path,
                            std::map<std::string, std::string> replaced, const std::vector<AddedEntry>& added);

}  // namespace vellicor
