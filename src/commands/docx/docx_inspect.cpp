/*
 * Walks the entries once in archive order, inflating each one under the media prefix whole and
 * measuring its longest edge and JPEG quality from the same bytes.
 */
#include "commands/docx/docx_inspect.h"

#include <algorithm>

#include "commands/docx/jpeg_quality.h"
#include "commands/docx/media_names.h"
#include "commands/docx/picture_info.h"

namespace vellicor {

Result<json> inspect_docx(const std::string& path, InflateLimits limits) {
  DocxPackage package = TRY(DocxPackage::open(path, limits));
  std::uint64_t count = 0;
  std::uint32_t max_edge = 0;
  std::optional<int> quality;
  for (std::uint64_t i = 0; i < package.entry_count(); ++i) {
    auto name = package.entry_name(i);
    if (!name.ok()) return app_error_new("UNKNOWN", name.error());
    if (!name->starts_with(kMediaPrefix)) continue;
    auto bytes = package.read(i);
    if (!bytes.ok()) return app_error_new("UNKNOWN", "解压 " + name.value() + " 失败: " + bytes.error());
    // Later pictures are not tried once an estimate exists, so archive order decides.
    if (!quality) quality = estimate_jpeg_quality(bytes.value());
    // A picture whose size cannot be read still counts but leaves the maximum unchanged.
    if (auto edge = longest_edge(bytes.value())) max_edge = std::max(max_edge, *edge);
    ++count;
  }
  if (count == 0) return app_error_new("UNKNOWN", std::string(kNoMediaText));
  json reply = json::object();
  reply["image_count"] = count;
  reply["max_longest_edge"] = max_edge;
  reply["estimated_quality"] = quality ? json(*quality) : json(nullptr);
  return reply;
}

}  // namespace vellicor
