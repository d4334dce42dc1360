// compress_docx: a smaller copy of a Word document whose stored pictures
// (word/media/) are scaled down relative to the largest one and re-encoded;
// a picture is replaced only by something strictly smaller, under its stem
// and the new extension, and the parts that name it follow.
#pragma once

#include <cstdint>
#include <string>

#include "app/result.h"
#include "app/runtime.h"
#include "commands/docx/docx_package.h"

namespace vellicor {

struct CompressRequest {
  std::string path;
  std::string out_path;
  std::string format;                  // "png" keeps PNG pictures PNG
  std::uint32_t quality = 80;          // 0 counts as 1, above 100 as 100
  std::uint32_t resolution_pct = 100;  // clamped to 10..100
  unsigned threads = 0;                // at most this many picture workers; 0: one per processor
};

// {"out_path", "original_bytes", "compressed_bytes", "image_count",
// "saved_percent"}.
//
// The target edge T = floor(L * p / 100), L the largest longest edge read
// from the first 64 KiB of the pictures; a picture whose longest edge passes
// T is scaled to fit it. Pictures are re-encoded on a ParallelMap over pool
// within decode_limits (at most `threads` workers when given), each costed
// by recode_memory_estimate, so larger pictures run on fewer workers; the
// output and the reply do not depend on their number. A picture whose
// re-encoding fails, for want of memory too, is carried over unchanged. Entries keep the
// input's order (folder entries dropped), the relationship parts and
// [Content_Types].xml come last: their Target and PartName values follow
// renamed pictures, and [Content_Types].xml gains
// <Default Extension="jpg" ContentType="image/jpeg"/> unless it holds
// Extension="jpg". A new name already used in the package becomes
// "{stem}({n}).{ext}".
//
// Failures: those of DocxPackage::open and DocxWriter; "UNKNOWN" with the
// reader's text when an entry cannot be opened; "UNKNOWN" "解压失败: {}" for
// a picture and "解压 {name} 失败: {}" for a relationship or content-types
// part that cannot be read or is not UTF-8. Nothing is written on failure;
// out_path may be the input.
Result<json> compress_docx(const CompressRequest& request, InflateLimits limits = {},
                           ThreadPool& pool = Runtime::global().blocking());

}  // namespace vellicor
