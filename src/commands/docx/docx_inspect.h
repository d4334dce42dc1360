// inspect_docx: how many pictures a document stores under word/media/, the
// largest longest edge among them and the JPEG quality estimated from the
// first picture that yields an estimate. The document is only read.
#pragma once

#include <string>

#include "app/result.h"
#include "commands/docx/docx_package.h"

namespace vellicor {

// {"image_count", "max_longest_edge", "estimated_quality" (null when no
// picture yields an estimate)}. Every entry whose name begins with
// "word/media/" counts, folder entries included. Failures: those of
// DocxPackage::open; "UNKNOWN" with the reader's text when an entry name
// cannot be read; "UNKNOWN" "解压 {name} 失败: {error}" when a media entry
// cannot be read; "UNKNOWN" "docx 内没有找到图片（word/media 为空）" when there
// is none.
Result<json> inspect_docx(const std::string& path, InflateLimits limits = {});

}  // namespace vellicor
