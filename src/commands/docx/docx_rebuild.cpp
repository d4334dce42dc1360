/*
 * Rebuilding works on the text of the document part, without an XML tree. One table serves as the
 * template, the picture cells are collected as views into the text, and pack() writes them into
 * new tables that are spliced between the unchanged text before and after. The limit is handed to
 * pack(), so an oversized result stops while it is being built. The output package is written
 * last, after the checks on the document have passed.
 */
#include "commands/docx/docx_rebuild.h"

#include <algorithm>
#include <map>
#include <optional>

#include "commands/docx/document_part.h"
#include "commands/docx/package_parts.h"
#include "commands/docx/package_rewrite.h"
#include "commands/docx/xml_scan.h"
#include "commands/files/docx_pages.h"

namespace vellicor {
namespace {

constexpr std::string_view kDrawing = "<w:drawing>";
// Holds an empty paragraph because WordprocessingML expects a table cell to contain at least one.
constexpr std::string_view kFillerCell = "<w:tc><w:p/></w:tc>";
constexpr std::string_view kPageBreak = R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)";

bool has_drawing(std::string_view text) { return text.find(kDrawing) != std::string_view::npos; }

AppError unknown(std::string detail) { return app_error_new("UNKNOWN", std::move(detail)); }

// The parts of the template table every new table repeats.
struct TableShape {
  // The views point into the document text passed to template_shape, so that string must outlive
  // the shape.
  std::string_view properties;
  std::string_view grid;
  std::string_view exceptions;
  // Zero when the grid lists no columns; pack() then puts a whole table into one row.
  std::size_t cols = 0;
  std::size_t capacity = 0;
};

Result<TableShape> template_shape(std::string_view table) {
  TableShape shape;
  auto props = cut_element(table, "<w:tblPr", "</w:tblPr>");
  if (!props) return unknown("表模板缺少 tblPr");
  auto grid = cut_element(table, "<w:tblGrid", "</w:tblGrid>");
  if (!grid) return unknown("表模板缺少 tblGrid");
  shape.properties = props->of(table);
  shape.grid = grid->of(table);
  if (auto ex = cut_element(table, "<w:tblPrEx", "</w:tblPrEx>")) shape.exceptions = ex->of(table);
  for (std::size_t at = shape.grid.find("<w:gridCol"); at != std::string_view::npos;
       at = shape.grid.find("<w:gridCol", at + 1))
    ++shape.cols;
  std::size_t cells = split_table_cells(table).size();
  // Rounds the cell count up to full rows: 7 cells in 3 columns give (7 + 2) / 3 * 3 = 9.
  shape.capacity = shape.cols == 0 ? cells : (cells + shape.cols - 1) / shape.cols * shape.cols;
  // A capacity of zero would keep the loop in pack() from advancing and make the remainder in
  // rebuild_docx divide by zero.
  if (shape.capacity == 0) return unknown("表模板里没有单元格");
  return shape;
}

// The kept cells packed into tables of `capacity` cells, joined by page
// breaks; nothing once the text passes max_bytes.
std::optional<std::string> pack(const TableShape& shape, const std::vector<std::string_view>& cells,
                                std::size_t& tables, std::uint64_t max_bytes) {
  std::size_t cols = shape.cols == 0 ? shape.capacity : shape.cols;
  std::string out;
  tables = 0;
  for (std::size_t first = 0; first < cells.size(); first += shape.capacity) {
    // Checked before each table, so a huge template is not repeated many times past the limit; the
    // check after the loop covers the last table.
    if (out.size() > max_bytes) return std::nullopt;
    if (tables++ > 0) out += kPageBreak;
    std::size_t last = std::min(cells.size(), first + shape.capacity);
    out += "<w:tbl>";
    out += shape.properties;
    out += shape.grid;
    out += shape.exceptions;
    for (std::size_t row = first; row < last; row += cols) {
      out += "<w:tr>";
      // Pads a short last row: with 3 columns, capacity 9 and 10 cells, the second table gets one
      // row of cell 9 and two fillers. Rows without a kept cell are not written.
      for (std::size_t i = row; i < row + cols; ++i) out += i < last ? cells[i] : kFillerCell;
      out += "</w:tr>";
    }
    out += "</w:tbl>";
  }
  if (out.size() > max_bytes) return std::nullopt;
  return out;
}

}  // namespace

// With the default limits, a 10 MiB input may grow to the 64 MiB floor, 100 MiB to 200 MiB, and
// 300 MiB is held to the 512 MiB entry cap.
std::uint64_t rebuilt_document_limit(std::uint64_t input_bytes, const InflateLimits& limits) {
  return std::min(limits.entry_bytes, std::max(kRebuildGrowth * input_bytes, kRebuildFloorBytes));
}

std::string rebuilt_too_large_text(std::uint64_t limit) {
  return "重排后的 word/document.xml 超过 " + std::to_string(limit) + " 字节的上限";
}

Result<json> rebuild_docx(const std::string& path, const std::string& out_path, std::uint32_t start_page,
                          InflateLimits limits) {
  DocxPackage package = TRY(DocxPackage::open(path, limits));
  // Must stay alive and unchanged until the output text is assembled: spans, shape and kept cells
  // all refer to it.
  const std::string doc = TRY(read_document_part(package));

  auto body = body_range(doc);
  if (!body.ok()) return unknown(body.error());
  const std::size_t B = body->start, c = body->end();

  std::vector<TextSpan> tables = split_top_level_tables(doc);
  if (tables.empty()) return unknown("文档里没有找到表格");
  const std::size_t n = tables.size();
  std::size_t start = 0;
  if (start_page >= 2) {
    // Pages count from 1 and tables from 0: page 3 is index 2 and needs at least three tables.
    if (start_page - 1 >= n)
      return app_error_new("DOCX.PAGE_RANGE", "起始页 " + std::to_string(start_page) + " 超出文档总页数 " +
                                                  std::to_string(n) + "，没有可重建的内容");
    start = start_page - 1;
  } else {
    while (start < n && !has_drawing(tables[start].of(doc))) ++start;
    if (start == n) return unknown("文档里没有找到带图片的表格");
  }
  // A start page chosen by number may have no picture, so the search goes on from there; for page
  // 1 it stops at once.
  std::size_t templ = start;
  while (templ < n && !has_drawing(tables[templ].of(doc))) ++templ;
  if (templ == n) return unknown("起始页之后没有找到带图片的表格");
  TableShape shape = TRY(template_shape(tables[templ].of(doc)));

  const std::size_t start_at = tables[start].start;
  std::vector<std::string_view> kept;
  std::uint64_t dropped = 0;
  for (const TextSpan& cell : split_table_cells(doc)) {
    if (cell.start < start_at) {
      // From page 2 on, earlier cells stay in the output, so they count as neither kept nor
      // dropped.
      if (start_page <= 1) ++dropped;
    } else if (has_drawing(cell.of(doc))) {
      kept.push_back(cell.of(doc));
    } else {
      ++dropped;
    }
  }
  if (kept.empty()) return unknown("起始页之后没有图片可保留");

  std::size_t new_tables = 0;
  std::string_view body_text = body->of(doc);
  std::size_t last_close = body_text.rfind("</w:tbl>");
  // For page 1 the text is cut at the start of the body, which leaves out what precedes the first
  // picture table.
  std::string_view before = std::string_view(doc).substr(0, start_page >= 2 ? start_at : B);
  // Text after the last table, such as closing section settings, is retained. The offset found is
  // relative to the body, hence the added start; 8 is the length of the closing tag.
  std::string_view after = last_close == std::string_view::npos ? std::string_view(doc).substr(c)
                                                                : std::string_view(doc).substr(B + last_close + 8);
  const std::uint64_t limit = rebuilt_document_limit(doc.size(), limits);
  const std::uint64_t kept_text = before.size() + after.size();
  // Taking the smaller value keeps the unsigned subtraction from wrapping; with nothing left,
  // pack() fails because its text is not empty.
  auto packed = pack(shape, kept, new_tables, limit - std::min(limit, kept_text));
  if (!packed) return unknown(rebuilt_too_large_text(limit));
  std::string out;
  out.reserve(kept_text + packed->size());
  out += before;
  out += *packed;
  out += after;

  std::map<std::string, std::string> replaced;
  replaced.emplace(std::string(kDocumentPart), std::move(out));
  // A page count the input's properties state no longer holds: the output's
  // pages are counted from its page breaks.
  if (auto index = package.find(kAppPropertiesPart)) {
    auto properties = package.read_text(*index);
    // Unreadable properties do not fail the rebuild; the part is then simply not replaced.
    if (properties.ok() && stated_pages(*properties))
      replaced.emplace(std::string(kAppPropertiesPart), with_stated_pages(std::move(properties).value(), std::nullopt));
  }
  TRY(rewrite_docx_package(package, out_path, std::move(replaced), {}));

  std::uint64_t remainder = kept.size() % shape.capacity;
  json reply = json::object();
  reply["out_path"] = out_path;
  reply["kept_cells"] = kept.size();
  reply["dropped_cells"] = dropped;
  reply["tables"] = (start_page >= 2 ? start_page - 1 : 0) + new_tables;
  // With capacity 9, 20 cells leave 2 in the last table; 18 leave remainder 0, which means a full
  // table of 9, as kept is not empty here.
  reply["last_table_cells"] = remainder == 0 ? shape.capacity : remainder;
  return reply;
}

}  // namespace vellicor
