/*
 * Looks up and adds content-type declarations by pattern matching on the raw XML text, without
 * building a tree. Both lookups go through find_type, which walks the elements of one kind and
 * tests one attribute. declared_type asks the Override elements first and the Default elements
 * second, and declare_part uses the same lookups to decide whether to add an element and which
 * kind.
 */
#include "commands/docx/content_types.h"

#include "commands/docx/media_names.h"
#include "commands/docx/xml_pattern.h"
#include "commands/files/file_names.h"

namespace vellicor {
namespace {

// Built once, on the first call; group 1 is the attribute list, in which the attribute patterns
// below search.
const XmlPattern& default_element() {
  static const XmlPattern p(R"re(<Default ([^>]*)/>)re");
  return p;
}
const XmlPattern& override_element() {
  static const XmlPattern p(R"re(<Override ([^>]*)/>)re");
  return p;
}
const XmlPattern& extension_attr() {
  static const XmlPattern p(R"re(Extension="([^"]*)")re");
  return p;
}
const XmlPattern& part_name_attr() {
  static const XmlPattern p(R"re(PartName="([^"]*)")re");
  return p;
}
const XmlPattern& content_type_attr() {
  static const XmlPattern p(R"re(ContentType="([^"]*)")re");
  return p;
}

std::optional<std::string> part_extension(std::string_view part) { return split_file_name(last_component(part)).ext; }

// The ContentType of the first element whose attribute `key` satisfies `match`.
template <class Match>
std::optional<std::string> find_type(std::string_view types, const XmlPattern& element, const XmlPattern& key,
                                     Match&& match) {
  for (const PatternMatch& e : element.find_all(types)) {
    auto k = key.find(e.group(1));
    auto t = content_type_attr().find(e.group(1));
    // Searching for each attribute separately makes their order irrelevant; an element lacking
    // either one is skipped.
    if (k && t && match(k->group(1))) return std::string(t->group(1));
  }
  return std::nullopt;
}

std::optional<std::string> default_type(std::string_view types, std::string_view ext) {
  std::string wanted = ascii_lower(ext);
  return find_type(types, default_element(), extension_attr(),
                   [&](std::string_view e) { return ascii_lower(e) == wanted; });
}

}  // namespace

std::optional<DeclaredType> declared_type(std::string_view types, std::string_view part) {
  // PartName values start with a slash and entry names do not: "word/media/a.png" is sought as
  // "/word/media/a.png".
  std::string name = "/" + std::string(part);
  if (auto t = find_type(types, override_element(), part_name_attr(), [&](std::string_view p) { return p == name; }))
    return DeclaredType{*t, false};
  auto ext = part_extension(part);
  if (!ext) return std::nullopt;
  if (auto t = default_type(types, *ext)) return DeclaredType{*t, true};
  return std::nullopt;
}

std::string declare_part(std::string types, std::string_view part, const DeclaredType& wanted) {
  auto current = declared_type(types, part);
  // Only the type is compared; whether it came from a Default or an Override does not matter here.
  if (current && current->type == wanted.type) return types;
  std::size_t close = types.rfind("</Types>");
  if (close == std::string::npos) return types;
  auto ext = part_extension(part);
  std::string element;
  // A png part wanted as image/png by default gets a Default if the text has none for png; if a
  // png Default with another type exists, an Override is added, since declared_type consults those
  // first.
  if (wanted.by_default && ext && !default_type(types, *ext))
    element = "<Default Extension=\"" + *ext + "\" ContentType=\"" + wanted.type + "\"/>";
  else element = "<Override PartName=\"/" + std::string(part) + "\" ContentType=\"" + wanted.type + "\"/>";
  types.insert(close, element);
  return types;
}

}  // namespace vellicor
