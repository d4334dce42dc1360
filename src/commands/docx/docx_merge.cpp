/*
 * Builds one package out of several by editing the XML parts as text and copying entries under new
 * names. The first document supplies the frame: its text around the body, its relationships and
 * its content types. Each later document then passes through picture renaming, body extraction and
 * section handling in turn, drawing new numbers from one shared MergeState so that names from
 * different inputs stay apart. Copies are only planned during that loop. The entries themselves
 * are handed over at the end, when the package is rewritten, so the later packages stay open until
 * then.
 */
#include "commands/docx/docx_merge.h"

#include <map>
#include <utility>

#include "commands/docx/content_types.h"
#include "commands/docx/docx_patterns.h"
#include "commands/docx/media_names.h"
#include "commands/docx/package_parts.h"
#include "commands/docx/package_rewrite.h"
#include "commands/docx/section_props.h"
#include "commands/docx/xml_scan.h"
#include "commands/files/docx_pages.h"
#include "commands/files/file_names.h"
#include "text/white_space.h"

namespace vellicor {
namespace pat = docx_patterns;

namespace {

constexpr std::string_view kRelationships = "word/_rels/document.xml.rels";
constexpr std::string_view kRestart = R"(<w:pgNumType w:start="1"/>)";

// Text without a match comes back unchanged; the replacement goes in literally, with no group
// references expanded.
std::string replace_first(std::string_view text, const XmlPattern& pattern, const std::string& with) {
  auto m = pattern.find(text);
  if (!m) return std::string(text);
  return std::string(text.substr(0, m->start)) + with + std::string(text.substr(m->end()));
}

// Old numbering has to go before insert_page_restart adds its own element, or a section would
// carry two. The merge applies this to whole body contents as well, which covers the section
// breaks inside them.
std::string without_page_numbering(std::string_view text) {
  return pat::page_numbering().replace_all(text, [](const PatternMatch&) { return std::string(); });
}

// Every identifier attribute matched by `pattern` renamed through the map in
// one pass, so swapped identifiers (rId8 <-> rId9) end up swapped.
std::string rename_ids(std::string_view text, const XmlPattern& pattern, std::string_view attribute,
                       const std::map<std::string, std::string>& renames) {
  if (renames.empty()) return std::string(text);
  return pattern.replace_all(text, [&](const PatternMatch& m) {
    auto it = renames.find(std::string(m.group(1)));
    if (it == renames.end()) return std::string(m.whole);
    return std::string(attribute) + "=\"" + it->second + "\"";
  });
}

// Does nothing when the marker is absent. Searching from the end puts the insertion before the
// final closing tag.
void insert_before_last(std::string& text, std::string_view marker, std::string_view insertion) {
  std::size_t at = text.rfind(marker);
  if (at != std::string::npos) text.insert(at, insertion);
}

// The overflow test runs before the multiplication: a number too long for 64 bits becomes
// UINT64_MAX and stays there for its remaining digits. The subtraction of '0' relies on the
// pattern capturing digits only. Returns 0 when nothing matches, so numbering then starts at rId1.
std::uint64_t largest_id_number(std::string_view rels) {
  std::uint64_t largest = 0;
  for (const PatternMatch& m : pat::id_number().find_all(rels)) {
    std::uint64_t n = 0;
    for (char c : m.group(1)) n = n > (UINT64_MAX - 9) / 10 ? UINT64_MAX : n * 10 + static_cast<std::uint64_t>(c - '0');
    largest = std::max(largest, n);
  }
  return largest;
}

// True when a child element named by marker starts at pos ("<w:cols" before
// a blank, '>' or '/').
bool child_at(std::string_view text, std::size_t pos, std::string_view marker) {
  // The character after the marker must end the element name, so a longer name with the same
  // beginning does not match, and neither does text that stops right after the marker. pos must
  // lie within the text, since compare throws beyond its end.
  if (text.compare(pos, marker.size(), marker) != 0) return false;
  std::size_t after = pos + marker.size();
  return after < text.size() && std::string_view(" \t\r\n>/").find(text[after]) != std::string_view::npos;
}

// A later document on its way into the merge.
struct LaterDocument {
  // Stays open after the document's text has been merged, because the planned copies are read from
  // it during the final rewrite.
  DocxPackage package;
  DocxParts parts;
  std::vector<std::pair<std::string, std::string>> copies;  // old entry -> new entry
};

// What the inputs share while they are merged: r is the last relationship number handed out, m the
// last picture number, used the entry names already taken, relationships the first document's part
// as it grows, and images the number of pictures planned for copying. Both numbers are raised
// before use and never lowered, so a skipped one leaves a harmless gap.
struct MergeState {
  std::uint64_t r = 0;
  std::uint64_t m = 0;
  std::set<std::string> used;
  std::optional<std::string> relationships;
  std::uint64_t images = 0;
};

struct PictureRename {
  std::string new_id;
  std::string new_entry;
};

// The message names the path because the merge has several inputs; DocxPackage::open would give
// other error codes and texts.
Result<DocxPackage> open_input(const std::string& path, InflateLimits limits) {
  auto opened = DocxPackage::try_open(path, limits);
  if (opened.ok()) return std::move(opened).value();
  const auto& f = opened.error();
  if (f.not_an_archive) return app_error_new("UNKNOWN", path + " 不是有效的 docx: " + f.text);
  return app_error_new("UNKNOWN", "无法打开 " + path + ": " + f.text);
}

// Plans the copies of the document's pictures and renames its picture
// references; the new picture relationships join the first document's.
void take_pictures(MergeState& state, LaterDocument& doc, std::string& text) {
  // Without a relationships part no reference can be resolved, so the text keeps its identifiers.
  if (!doc.parts.relationships) return;
  const std::string& rels = *doc.parts.relationships;
  std::map<std::string, PictureRename> renames;
  for (const PatternMatch& rel : pat::relationship().find_all(rels)) {
    std::string_view attrs = rel.group(1);
    if (attrs.find("relationships/image") == std::string_view::npos) continue;
    auto id = pat::relationship_id().find(attrs);
    auto target = pat::media_target().find(attrs);
    if (!id || !target) continue;
    // Example: if the first document's largest identifier is rId12 and it has three media entries,
    // the first picture taken becomes rId13 and image4, keeping its own extension, or png when its
    // name has none.
    ++state.r;
    ++state.m;
    std::string new_id = "rId" + std::to_string(state.r);
    std::string ext = split_file_name(last_component(target->group(1))).ext.value_or("png");
    std::string new_entry = std::string(kMediaPrefix) + "image" + std::to_string(state.m) + "." + ext;
    std::string old_entry = std::string(kMediaPrefix) + std::string(target->group(1));
    if (doc.parts.names.count(old_entry) && !state.used.count(new_entry)) {
      doc.copies.emplace_back(old_entry, new_entry);
      state.used.insert(new_entry);
      ++state.images;
    }
    renames.emplace(std::string(id->group(1)), PictureRename{new_id, new_entry});
  }
  std::map<std::string, std::string> ids;
  for (const auto& [old_id, rename] : renames) ids.emplace(old_id, rename.new_id);
  // Only r:embed attributes change here. Header and footer references use r:id and are renamed
  // later from their own map, so neither step touches the other's result.
  text = rename_ids(text, pat::embed_id(), "r:embed", ids);
  if (!state.relationships) return;
  std::string added;
  // A second pass writes the renamed relationships out, keeping their other attributes as they
  // were and changing only Id and Target. Relationships that got no rename above are left out.
  for (const PatternMatch& rel : pat::relationship().find_all(rels)) {
    std::string_view attrs = rel.group(1);
    if (attrs.find("relationships/image") == std::string_view::npos) continue;
    auto id = pat::relationship_id().find(attrs);
    if (!id) continue;
    auto it = renames.find(std::string(id->group(1)));
    if (it == renames.end()) continue;
    std::string changed = replace_first(attrs, pat::relationship_id(), "Id=\"" + it->second.new_id + "\"");
    // Targets are relative to the word folder, so word/media/image4.png is written as
    // media/image4.png.
    changed = replace_first(changed, pat::media_target(),
                            "Target=\"" + it->second.new_entry.substr(std::string_view("word/").size()) + "\"");
    added += "<Relationship " + std::string(trim_white_space(changed)) + "/>";
  }
  insert_before_last(*state.relationships, "</Relationships>", added);
}

// The header and footer references of one later document already handled,
// across all its sections: a part named by several sections is copied once.
struct HeaderRenames {
  // Identifiers land here even when they lead to no part, so a later section does not search for
  // them again.
  std::set<std::string> handled;
  std::map<std::string, std::string> ids;  // old reference id -> new id
};

// Section properties of the document with its header and footer parts
// planned for copying and their references renamed.
std::string own_section(MergeState& state, LaterDocument& doc, std::string sect, HeaderRenames& renames) {
  // An empty text means the section has no properties and hence no references to rename.
  if (sect.empty()) return sect;
  for (const PatternMatch& ref : pat::header_footer_reference().find_all(sect)) {
    auto ref_id = pat::reference_id().find(ref.whole);
    // A second reference to the same identifier is skipped here but still renamed at the end,
    // because its new identifier is already in the map.
    if (!ref_id || !renames.handled.insert(std::string(ref_id->group(1))).second) continue;
    if (!doc.parts.relationships) continue;
    for (const PatternMatch& rel : pat::relationship().find_all(*doc.parts.relationships)) {
      std::string_view attrs = rel.group(1);
      auto id = pat::relationship_id().find(attrs);
      if (!id || id->group(1) != ref_id->group(1)) continue;
      auto type = pat::type().find(attrs);
      auto target = pat::target().find(attrs);
      bool header_footer = attrs.find("relationships/header") != std::string_view::npos ||
                           attrs.find("relationships/footer") != std::string_view::npos;
      if (header_footer && type && target) {
        ++state.r;
        std::string new_id = "rId" + std::to_string(state.r);
        NameParts parts = split_file_name(last_component(target->group(1)));
        std::string stem = parts.stem.empty() ? "hf" : parts.stem;
        // The relationship number makes the name distinct across documents that each have a
        // header1.xml: with number 14 it becomes m14_header1.xml.
        std::string part = "m" + std::to_string(state.r) + "_" + stem + "." + parts.ext.value_or("xml");
        std::string old_entry = "word/" + std::string(target->group(1));
        if (doc.parts.names.count(old_entry) && !state.used.count("word/" + part)) {
          doc.copies.emplace_back(old_entry, "word/" + part);
          state.used.insert("word/" + part);
        }
        if (state.relationships && state.relationships->find("</Relationships>") != std::string::npos)
          insert_before_last(*state.relationships, "</Relationships>",
                             "<Relationship Id=\"" + new_id + "\" Type=\"" + std::string(type->group(1)) +
                                 "\" Target=\"" + part + "\"/>");
        renames.ids.emplace(std::string(ref_id->group(1)), new_id);
      }
      // The identifier has been found, whether or not it led to a header or footer, so the search
      // through the relationships ends.
      break;
    }
  }
  // Uses the map gathered over all sections of the document so far, so a section sharing a header
  // with an earlier one gets the same new identifier.
  return rename_ids(sect, pat::reference_id(), "r:id", renames.ids);
}

// The body content with the section properties of the section break that
// closes its first section given the page-number restart; the final section
// properties take it when the body holds no section break.
struct Sections {
  std::string content;
  std::string final_sect;
};

// Every section of one document's body, its breaks and its final
// properties, passed through `section` in order with a flag for the one that
// governs the document's first section.
template <class F>
Sections map_sections(std::string_view content, std::string final_sect, F&& section) {
  // A break's properties govern the section that ends there, so the first span belongs to the
  // first section. With two breaks the flags are true, false and then false for the final
  // properties; with no break the final properties get true. Content goes first because the
  // callback hands out numbers as it runs.
  std::vector<TextSpan> spans = section_spans(content);
  Sections out;
  out.content =
      replace_spans(content, spans, [&](std::string_view s, std::size_t i) { return section(std::string(s), i == 0); });
  out.final_sect = section(std::move(final_sect), spans.empty());
  return out;
}

// The first package's content types with every copied part declared.
std::string declare_copies(std::string types, const std::vector<LaterDocument>& later) {
  for (const LaterDocument& doc : later) {
    // The type is looked up under the old name in the document the part came from, as its
    // declarations may differ from the first package's. A part without a declared type adds
    // nothing, nor does a document without a content types part.
    if (!doc.parts.content_types) continue;
    for (const auto& [old_entry, new_entry] : doc.copies)
      if (auto type = declared_type(*doc.parts.content_types, old_entry))
        types = declare_part(std::move(types), new_entry, *type);
  }
  return types;
}

}  // namespace

Result<DocxParts, std::string> read_docx_parts(DocxPackage& package) {
  DocxParts parts;
  bool has_document = false;
  // One pass collects the names and the four parts of interest. If a name occurs twice, the later
  // entry's text replaces the earlier one.
  for (std::uint64_t i = 0; i < package.entry_count(); ++i) {
    std::string name = TRY(package.entry_name(i));
    if (!name.ends_with('/')) parts.names.insert(name);
    if (name == kRelationships) {
      auto text = package.read_text(i);
      if (!text.ok()) return err("解压 rels 失败: " + text.error());
      parts.relationships = std::move(text).value();
    } else if (name == kDocumentPart) {
      auto text = package.read_text(i);
      if (!text.ok()) return err("解压 document.xml 失败: " + text.error());
      parts.document = std::move(text).value();
      // A flag rather than a test for empty text, so an empty document.xml is not reported as
      // missing.
      has_document = true;
    } else if (name == kContentTypesPart) {
      auto text = package.read_text(i);
      if (!text.ok()) return err("解压 [Content_Types].xml 失败: " + text.error());
      parts.content_types = std::move(text).value();
    } else if (name == kAppPropertiesPart) {
      auto text = package.read_text(i);
      if (!text.ok()) return err("解压 docProps/app.xml 失败: " + text.error());
      parts.app_properties = std::move(text).value();
    }
  }
  if (!has_document) return err(package.path() + " 缺少 word/document.xml");
  return parts;
}

std::string insert_page_restart(std::string s) {
  if (s.empty()) return "<w:sectPr>" + std::string(kRestart) + "</w:sectPr>";
  // Opens a self-closing element so that there is an inside to insert into: the closing slash and
  // blanks before it are cut, attributes stay, and a separate closing tag follows.
  if (s.find("</w:sectPr>") == std::string::npos) {
    std::string_view trimmed = trim_end_white_space(s);
    if (trimmed.ends_with("/>")) {
      std::string_view open = trim_end_white_space(trimmed.substr(0, trimmed.size() - 2));
      s = std::string(open) + "></w:sectPr>";
    }
  }
  static constexpr std::string_view kFollowers[] = {
      "<w:cols", "<w:formProt",  "<w:vAlign",  "<w:noEndnote",       "<w:titlePg",     "<w:textDirection",
      "<w:bidi", "<w:rtlGutter", "<w:docGrid", "<w:printerSettings", "<w:sectPrChange"};
  // The search for children begins behind the opening tag, or at the start if the text has no '>'.
  std::size_t open_end = s.find('>');
  std::size_t from = open_end == std::string::npos ? 0 : open_end + 1;
  std::size_t at = std::string::npos;
  // Goes through the tags in text order and stops at the first follower, whichever it is in the
  // list. With pgSz, cols and docGrid present, the restart lands between pgSz and cols.
  for (std::size_t pos = s.find('<', from); pos != std::string::npos && at == std::string::npos;
       pos = s.find('<', pos + 1))
    for (std::string_view marker : kFollowers)
      if (child_at(s, pos, marker)) at = pos;
  if (at == std::string::npos) at = s.rfind("</w:sectPr>");
  if (at == std::string::npos) at = from;
  s.insert(at, kRestart);
  return s;
}

Result<json> merge_docx(const std::vector<std::string>& paths, const std::string& out_path, MergeOptions options,
                        InflateLimits limits) {
  if (paths.size() < 2) return app_error_new("UNKNOWN", "至少选择两个 docx 文件");
  DocxPackage first = TRY(open_input(paths[0], limits));
  auto first_parts = read_docx_parts(first);
  if (!first_parts.ok()) return app_error_new("UNKNOWN", first_parts.error());
  DocxParts& fp = first_parts.value();

  MergeState state;
  // Numbering continues above what the first document uses; its largest identifier number and its
  // count of media entries are the starting points.
  state.r = fp.relationships ? largest_id_number(*fp.relationships) : 0;
  for (const std::string& name : fp.names)
    if (is_media_entry(name)) ++state.m;
  state.used = fp.names;
  state.relationships = fp.relationships;

  // A view into fp.document, still needed when the closing part is appended below, so that string
  // must not be moved or changed before then.
  std::string_view document = fp.document;
  std::size_t b = document.find("<w:body>");
  if (b == std::string_view::npos) return app_error_new("UNKNOWN", "第一个文档缺少 w:body");
  std::size_t c = document.rfind("</w:body>");
  if (c == std::string_view::npos) return app_error_new("UNKNOWN", "第一个文档缺少 /w:body");
  auto first_inner = docx_body_inner(document);
  if (!first_inner.ok()) return app_error_new("UNKNOWN", first_inner.error());

  // The first document keeps its own sections; the restart goes to the
  // properties of its first section.
  std::string p0_base = without_page_numbering(first_inner->sect_pr);
  // p0_base is passed by copy and keeps no restart, since later documents may reuse it and decide
  // on their own restart.
  Sections first_sections =
      map_sections(without_page_numbering(first_inner->content), p0_base, [&](std::string sect, bool first) {
        return options.restart_page_num && first ? insert_page_restart(std::move(sect)) : sect;
      });
  // The two lists run in parallel: sections[i] holds the properties that close bodies[i].
  std::vector<std::string> bodies{std::move(first_sections.content)};
  std::vector<std::string> sections{std::move(first_sections.final_sect)};
  std::string head(document.substr(0, b));
  // Taken before the loop, while state.m is still just the first document's own picture count.
  const std::uint64_t first_pictures = state.m;
  auto pages_of = [](const DocxParts& parts) {
    return docx_pages(parts.document,
                      parts.app_properties ? std::optional<std::string_view>(*parts.app_properties) : std::nullopt);
  };
  std::uint64_t pages = pages_of(fp);

  std::vector<LaterDocument> later;
  later.reserve(paths.size() - 1);
  for (std::size_t i = 1; i < paths.size(); ++i) {
    DocxPackage package = TRY(open_input(paths[i], limits));
    auto parts = read_docx_parts(package);
    if (!parts.ok()) return app_error_new("UNKNOWN", parts.error());
    LaterDocument& doc = later.emplace_back(LaterDocument{std::move(package), std::move(parts).value(), {}});
    pages += pages_of(doc.parts);
    // The text is moved out only after the page count above has read it.
    std::string text = std::move(doc.parts.document);
    // Has to run before the body is cut out, so that the extracted content already carries the new
    // picture identifiers.
    take_pictures(state, doc, text);
    auto inner = docx_body_inner(text);
    if (!inner.ok()) return app_error_new("UNKNOWN", inner.error());
    head = with_namespaces_of(std::move(head), text);
    // Made afresh for each document, as an old identifier has meaning only within its own
    // relationships part.
    HeaderRenames renames;
    Sections own =
        map_sections(without_page_numbering(inner->content), without_page_numbering(inner->sect_pr),
                     [&](std::string sect, bool first) {
                       // With use_first_header each section takes the first document's final
                       // properties. Their identifiers already belong to the merged relationships,
                       // so nothing is renamed and no header or footer part is copied.
                       sect = options.use_first_header ? p0_base : own_section(state, doc, std::move(sect), renames);
                       return options.restart_page_num && first ? insert_page_restart(std::move(sect)) : sect;
                     });
    bodies.push_back(std::move(own.content));
    sections.push_back(std::move(own.final_sect));
  }

  std::string merged = std::move(head);
  merged += "<w:body>";
  merged += bodies[0];
  // For three documents the order is body 0, a paragraph with sections 0, body 1, a paragraph with
  // sections 1, body 2, and then sections 2 directly in the body as its final properties.
  for (std::size_t i = 1; i < bodies.size(); ++i) {
    merged += "<w:p><w:pPr>" + sections[i - 1] + "</w:pPr></w:p>";
    merged += bodies[i];
  }
  merged += sections.back();
  // Appends the first document's closing body tag and whatever follows it.
  merged += document.substr(c);
  bodies.clear();

  // New texts by entry name. The optional parts are added only if the first package has them, so
  // each text here stands in for an existing entry.
  std::map<std::string, std::string> replaced;
  replaced.emplace(std::string(kDocumentPart), std::move(merged));
  if (state.relationships) replaced.emplace(std::string(kRelationships), std::move(*state.relationships));
  if (fp.content_types) replaced.emplace(std::string(kContentTypesPart), declare_copies(*fp.content_types, later));
  if (fp.app_properties)
    replaced.emplace(std::string(kAppPropertiesPart), with_stated_pages(std::move(*fp.app_properties), pages));

  std::vector<AddedEntry> added;
  for (LaterDocument& doc : later) {
    // A multimap because one picture entry can be the target of several relationships and is then
    // copied once under each new name.
    std::multimap<std::string, std::string> plan(doc.copies.begin(), doc.copies.end());
    for (std::uint64_t i = 0; i < doc.package.entry_count(); ++i) {
      auto name = doc.package.entry_name(i);
      if (!name.ok()) return app_error_new("UNKNOWN", name.error());
      auto [from, to] = plan.equal_range(name.value());
      // Holds a pointer to the package, not the bytes, so later must not change or go away before
      // the rewrite returns.
      for (auto it = from; it != to; ++it) added.push_back(AddedEntry{&doc.package, i, it->second});
    }
  }
  TRY(rewrite_docx_package(first, out_path, std::move(replaced), added));
  json reply = json::object();
  reply["out_path"] = out_path;
  reply["files"] = paths.size();
  reply["images"] = first_pictures + state.images;
  return reply;
}

}  // namespace vellicor
