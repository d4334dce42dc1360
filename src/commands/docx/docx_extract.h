// The pictures of a Word document: every file under word/media/
// (extract_docx_images), or the pictures of the table cells in document
// order with the caption of their cell (extract_docx_images_named), or those
// written into a folder named after their captions (extract_docx_images_to).
#pragma once

#include <cstdint>
#include <string>

#include "app/result.h"
#include "commands/docx/docx_package.h"

namespace vellicor {

// The most picture bytes (before Base64, which adds a third) one reply of
// extract_docx_images or extract_docx_images_named carries: a reply is
// built whole in memory, and a picture referenced by many cells is sent
// once per reference.
inline constexpr std::uint64_t kMaxReplyPictureBytes = std::uint64_t{256} << 20;

// "docx 内图片合计超过 {limit} 字节的上限": the failure ("UNKNOWN") of a reply
// that would pass the limit.
std::string reply_too_large_text(std::uint64_t limit);

// [{"name", "data_base64", "width", "height"}] for every entry under
// word/media/ (folder entries left out) in archive order; width and height
// 0 when the header cannot be read. Failures: those of DocxPackage::open;
// "UNKNOWN" with the reader's text when an entry cannot be opened;
// "UNKNOWN" "解压失败: {}"; "UNKNOWN" "docx 内没有找到图片（word/media 为空）";
// "UNKNOWN" reply_too_large_text when the entries pass reply_limit bytes.
Result<json> extract_docx_images(const std::string& path, InflateLimits limits = {},
                                 std::uint64_t reply_limit = kMaxReplyPictureBytes);

// [{"caption", "media", "data_base64", "width", "height"}], one per picture
// reference (r:embed) of every outermost table cell holding "<w:drawing>".
// The caption is the cell's visible text made usable as a file name; a
// reference without a relationship or entry is passed over. Failures: those
// of DocxPackage::open and read_document_part; "UNKNOWN" with the read
// error of the relationships part; "UNKNOWN" "docx 内没有找到图片"; "UNKNOWN"
// reply_too_large_text when the pictures handed over pass reply_limit bytes.
Result<json> extract_docx_images_named(const std::string& path, InflateLimits limits = {},
                                       std::uint64_t reply_limit = kMaxReplyPictureBytes);

// The same pictures written into out_dir (created with its parents) as
// files named by PictureNamer, each written whole through a part file
// renamed over its name (replace_file; a name taken by anything but a
// regular file fails, a symbolic link is never followed):
// [{"name", "width", "height", "size"}]. Failures:
// those of extract_docx_images_named; "DIR.CREATE_FAILED" {"path": out_dir};
// "DOCX.WRITE_FAILED" {"path": the file} with the system error text. Files
// written whole before a failure stay; the failed one is left as it was.
Result<json> extract_docx_images_to(const std::string& path, const std::string& out_dir, InflateLimits limits = {});

}  // namespace vellicor
