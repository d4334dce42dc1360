// rebuild_docx: re-paginates a picture-table document. From a start page on,
// every cell that holds a picture is kept in document order and packed, with
// its caption, into new tables shaped like the first picture table there;
// cells without a picture are dropped and the new tables are separated by
// page breaks. A page is a top-level table of word/document.xml. A page
// count that docProps/app.xml states is removed from the output, whose pages
// are then counted from its breaks.
#pragma once

#include <cstdint>
#include <string>

#include "app/result.h"
#include "commands/docx/docx_package.h"

namespace vellicor {

// The new word/document.xml may grow to kRebuildGrowth times the old one
// (at least kRebuildFloorBytes) and never past the entry cap of `limits`,
// so that a template with huge table properties repeated for every new
// table ends in a clear failure, and the result stays readable.
inline constexpr std::uint64_t kRebuildGrowth = 2;
inline constexpr std::uint64_t kRebuildFloorBytes = std::uint64_t{64} << 20;
std::uint64_t rebuilt_document_limit(std::uint64_t input_bytes, const InflateLimits& limits);

// "重排后的 word/document.xml 超过 {limit} 字节的上限".
std::string rebuilt_too_large_text(std::uint64_t limit);

// {"out_path", "kept_cells", "dropped_cells", "tables", "last_table_cells"}.
// start_page 0 acts as 1; from page 2 on, everything before the start page
// stays; with page 1 the rebuild begins at the first table with a picture
// and whatever stands before it is left out. Failures: those of
// DocxPackage::open; "DOCX.NO_DOCUMENT" {"path"} "docx 缺少 word/document.xml: {}";
// "UNKNOWN" with the read error; "UNKNOWN" "缺少 w:body" / "缺少 /w:body" /
// "w:body 结构不完整"; "UNKNOWN" "文档里没有找到表格"; "DOCX.PAGE_RANGE"
// "起始页 {} 超出文档总页数 {}，没有可重建的内容"; "UNKNOWN" "文档里没有找到带图片的表格",
// "起始页之后没有找到带图片的表格", "表模板缺少 tblPr", "表模板缺少 tblGrid",
// "表模板里没有单元格", "起始页之后没有图片可保留"; "UNKNOWN"
// rebuilt_too_large_text; those of rewrite_docx_package.
// out_path may be the input: it is replaced only once the new package is
// complete.
Result<json> rebuild_docx(const std::string& path, const std::string& out_path, std::uint32_t start_page,
                          InflateLimits limits = {});

}  // namespace vellicor
