/*
 * Rewrites part references by resolving each one to a full entry name and looking that name up in
 * the renames. For relationship targets, source_folder gives the base, resolve makes the lookup
 * key and relative_to turns the new name back into a relative path. Text outside the rewritten
 * matches is kept as it was.
 */
#include "commands/docx/reference_rename.h"

#include <vector>

#include "commands/docx/docx_patterns.h"
#include "fs/path_safety.h"

namespace vellicor {
namespace {

const XmlPattern& part_name() {
  static const XmlPattern p(R"re(PartName="/([^"]+)")re");
  return p;
}

// The folder of the part a relationship part describes: "word/_rels/x.rels"
// -> "word/", "_rels/.rels" -> "".
std::string source_folder(std::string_view rels_name) {
  std::size_t at = rels_name.rfind("_rels/");
  return at == std::string_view::npos ? std::string() : std::string(rels_name.substr(0, at));
}

// folder + target with "." and ".." resolved; a ".." above the root stays out.
std::string resolve(const std::string& folder, std::string_view target) {
  std::vector<std::string> parts;
  for (const std::string& c : path_components(folder + std::string(target))) {
    if (c == "..") {
      // With folder "word/", "../media/a.png" drops "word" and gives "media/a.png", the form used
      // as a key in the renames.
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(c);
    }
  }
  std::string out;
  for (const std::string& c : parts) out += (out.empty() ? "" : "/") + c;
  return out;
}

// The path of entry relative to folder.
std::string relative_to(const std::string& folder, const std::string& entry) {
  std::vector<std::string> from = path_components(folder), to = path_components(entry);
  // common + 1 keeps the entry's file name out of the shared prefix, so the result always ends
  // with it.
  std::size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string out;
  // One "../" for each folder level not shared: from "word/", "media/a.png" becomes
  // "../media/a.png", while "word/media/a.png" becomes "media/a.png".
  for (std::size_t i = common; i < from.size(); ++i) out += "../";
  for (std::size_t i = common; i < to.size(); ++i) out += to[i] + (i + 1 < to.size() ? "/" : "");
  return out;
}

}  // namespace

std::string rename_relationship_targets(std::string_view rels, std::string_view rels_name, const PartRenames& renames) {
  if (renames.empty()) return std::string(rels);
  const std::string folder = source_folder(rels_name);
  return docx_patterns::target().replace_all(rels, [&](const PatternMatch& m) {
    std::string_view target = m.group(1);
    if (target.find("://") != std::string_view::npos) return std::string(m.whole);
    bool absolute = target.starts_with('/');
    auto it = renames.find(absolute ? resolve("", target) : resolve(folder, target));
    if (it == renames.end()) return std::string(m.whole);
    // The reference keeps its style: absolute targets stay absolute, the others are made relative
    // to the same folder they were resolved against.
    std::string renamed = absolute ? "/" + it->second : relative_to(folder, it->second);
    return "Target=\"" + renamed + "\"";
  });
}

std::string rename_part_names(std::string_view types, const PartRenames& renames) {
  if (renames.empty()) return std::string(types);
  return part_name().replace_all(types, [&](const PatternMatch& m) {
    // The pattern leaves the leading slash out of the group, since the keys carry none; it is put
    // back below.
    auto it = renames.find(std::string(m.group(1)));
    if (it == renames.end()) return std::string(m.whole);
    return "PartName=\"/" + it->second + "\"";
  });
}

}  // namespace vellicor
