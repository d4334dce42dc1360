/*
 * Compresses a large reply in one zlib call into a buffer sized for the worst case, then trims it.
 */
#include "shell/reply_encoding.h"

#include <zlib.h>

namespace vellicor {

std::optional<std::string> deflate_reply(std::string_view text) {
  if (text.size() < kDeflateRepliesFrom) return std::nullopt;
  uLongf length = compressBound(static_cast<uLong>(text.size()));
  std::string out(length, '\0');
  // length goes in as the buffer's capacity and comes out as the number of bytes written.
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_SPEED) != Z_OK)
    return std::nullopt;
  out.resize(length);
  return out;
}

}  // namespace vellicor
