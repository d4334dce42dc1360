/*
 * Steps from chunk to chunk by the stored lengths, checking each against the bytes left before
 * touching the payload.
 */
#include "image/png_chunks.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>

namespace vellicor {

PngWalk walk_png_chunks(std::span<const std::uint8_t> png, const std::function<bool(const PngChunk&)>& visit) {
  static constexpr std::array<std::uint8_t, 8> kSignature = {137, 80, 78, 71, 13, 10, 26, 10};
  if (png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), png.begin()))
    return PngWalk::NotPng;
  std::size_t at = kSignature.size();
  // An empty chunk takes 12 bytes: length, type and CRC. `at` stays within the data, so the
  // subtraction cannot wrap.
  while (png.size() - at >= 12) {
    const std::uint32_t length = png_u32(png.data() + at);
    // Compared with what is left rather than added to `at`, so a huge length cannot overflow.
    if (length > png.size() - at - 12) return PngWalk::Cut;
    const std::uint8_t* type = png.data() + at + 4;
    const std::uint8_t* payload = type + 4;
    const PngChunk chunk{std::string_view(reinterpret_cast<const char*>(type), 4), std::span(payload, length),
                         libdeflate_crc32(0, type, std::size_t{length} + 4) == png_u32(payload + length)};
    if (!visit(chunk)) return PngWalk::Stopped;
    if (chunk.type == "IEND") return PngWalk::Ended;
    at += 12 + std::size_t{length};
  }
  return at == png.size() ? PngWalk::NoEnd : PngWalk::Cut;
}

}  // namespace vellicor
