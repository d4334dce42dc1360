// The DOCX and PDF documents directly inside a folder, with page and picture
// counts found by cheap textual rules instead of rendering.
//
//   list_generated_files {dir} -> [{name, path, kind, size, modifiedMs,
//     pageCount, imageCount}], newest first (stable): names ending in .docx
//     (longer than 4 bytes) or .pdf (any letter case), "~$" lock files
//     skipped; [] when dir is no folder; DIR.READ_FAILED (detail only);
//     UNKNOWN "读取文件信息失败: {error}" when a file's metadata cannot be read.
//
// DOCX: pictures are the "word/media/" entries that are not folders; pages
// are those docx_pages finds from the marks of "word/document.xml" and the
// page count "docProps/app.xml" states (read up to kMaxAppProperties). PDF: pages
// are "/Type /Page" minus "/Type /Pages" occurrences, in the file and in
// every zlib-compressed "/Type /ObjStm" object stream; fewer than 2 gives 1.
// An unreadable file counts 1 page and 0 pictures. Work is bounded by one
// InflateBudget per file (a floor plus a multiple of its size on disk): the
// document body and the object streams are counted as they are inflated,
// never held whole, and every inflated byte is counted against the budget;
// the part or stream that passes it counts as unreadable and no later
// stream is inflated. The PDF is mapped, not copied into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_error.h"
#include "app/result.h"

namespace vellicor {

// The extended properties are a few hundred bytes; a larger part is not read.
inline constexpr std::size_t kMaxAppProperties = 1u << 20;

// The position of the first occurrence of needle, or nullopt.
std::optional<std::size_t> find_bytes(std::string_view haystack, std::string_view needle, std::size_t from = 0);

struct DocCounts {
  std::uint32_t pages = 1;
  std::uint64_t images = 0;
};

DocCounts count_docx(const std::string& path);
// The page count of PDF bytes.
std::uint32_t count_pdf_pages(std::string_view bytes);

Result<json> list_generated_files(const std::string& dir);

}  // namespace vellicor
