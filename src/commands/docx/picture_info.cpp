/*
 * Chains three questions about a picture's bytes, signature to format to header size to longest
 * edge, so an unrecognised signature yields nothing from each of them.
 */
#include "commands/docx/picture_info.h"

#include <algorithm>
#include <span>

#include "image/byte_source.h"

namespace vellicor {
namespace {

// The span only borrows the bytes, so it must not outlive the caller's buffer.
std::span<const std::uint8_t> as_span(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::optional<ImageFormat> picture_format(std::string_view bytes) { return format_from_signature(as_span(bytes)); }

std::optional<ImageSize> stored_picture_size(std::string_view bytes) {
  auto format = picture_format(bytes);
  if (!format) return std::nullopt;
  MemorySource source(as_span(bytes));
  return read_image_size(source, *format);
}

std::optional<std::uint32_t> longest_edge(std::string_view bytes) {
  auto size = stored_picture_size(bytes);
  if (!size) return std::nullopt;
  return std::max(size->width, size->height);
}

}  // namespace vellicor
