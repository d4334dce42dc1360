// merge_docx: the bodies of later Word documents appended to the first,
// each behind a section break that carries the section properties of the
// document before it; the later documents' pictures and header and footer
// parts are copied in under new names and new relationship identifiers.
// A document of several sections keeps them: the header and footer
// references of each of its section breaks are renamed like those of its
// final section (or take the first document's properties with
// use_first_header), and a page-number restart goes to the properties of
// its first section. Namespace prefixes declared on a later document's root
// element and missing on the first one's are declared on the merged root.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/result.h"
#include "commands/docx/docx_package.h"

namespace vellicor {

// The parts of one input the merge reads.
struct DocxParts {
  std::string document;                       // word/document.xml
  std::optional<std::string> relationships;   // word/_rels/document.xml.rels
  std::optional<std::string> content_types;   // [Content_Types].xml
  std::optional<std::string> app_properties;  // docProps/app.xml
  std::set<std::string> names;                // entry names, folder entries left out
};

// Reads the parts of an open package. Failure texts: the reader's text when
// an entry name cannot be read, "解压 rels 失败: {}", "解压 document.xml 失败: {}",
// "解压 [Content_Types].xml 失败: {}", "解压 docProps/app.xml 失败: {}",
// "{path} 缺少 word/document.xml".
Result<DocxParts, std::string> read_docx_parts(DocxPackage& package);

// Section properties (already without page-number settings) with
// <w:pgNumType w:start="1"/> added: an empty text becomes
// <w:sectPr><w:pgNumType w:start="1"/></w:sectPr>, a self-closing sectPr is
// opened and closed, and the element goes where the schema's order puts it:
// before the first child that must follow it (cols, formProt, vAlign,
// noEndnote, titlePg, textDirection, bidi, rtlGutter, docGrid,
// printerSettings, sectPrChange), else before "</w:sectPr>".
std::string insert_page_restart(std::string sect_pr);

struct MergeOptions {
  bool use_first_header = false;
  bool restart_page_num = false;
};

// {"out_path", "files", "images"}: images counts the pictures of the merged
// package, the first document's and those copied in. The merged extended
// properties (the first document's docProps/app.xml) state the sum of the
// inputs' pages (docx_pages), as every document starts a new section on a
// new page. Failures: "UNKNOWN" "至少选择两个 docx 文件"
// for fewer than two paths; "UNKNOWN" "无法打开 {path}: {}" / "{path} 不是有效的
// docx: {}" and the texts of read_docx_parts; "UNKNOWN" "第一个文档缺少 w:body" /
// "第一个文档缺少 /w:body"; "UNKNOWN" "缺少 w:body" / "缺少 /w:body" for a later
// document; those of rewrite_docx_package. out_path may name an input: it is
// replaced only once the merged package is complete.
Result<json> merge_docx(const std::vector<std::string>& paths, const std::string& out_path, MergeOptions options,
                        InflateLimits limits = {});

}  // namespace vellicor
