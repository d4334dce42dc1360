// Following renamed parts in the texts that name them: the Target values of
// a relationship part and the PartName values of [Content_Types].xml. Only a
// value that resolves to a renamed part is rewritten, so renaming
// word/media/1.png never touches a reference to word/media/11.png.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vellicor {

// Old entry name -> new entry name (such as "word/media/image1.png" ->
// "word/media/image1.jpg").
using PartRenames = std::map<std::string, std::string>;

// The relationship part `rels_name` (such as "word/_rels/document.xml.rels")
// with every Target that resolves, relative to the folder of the part it
// belongs to ("word/") or from the package root when it begins with "/", to
// a renamed entry rewritten to name the new entry the same way. External
// targets (with "://") are left alone.
std::string rename_relationship_targets(std::string_view rels, std::string_view rels_name, const PartRenames& renames);

// [Content_Types].xml with every PartName="/old" of a renamed entry made
// PartName="/new".
std::string rename_part_names(std::string_view types, const PartRenames& renames);

}  // namespace vellicor
