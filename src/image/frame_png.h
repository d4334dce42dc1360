// PNG encoding of a captured video frame, made for speed: RGBA pixels in,
// an 8-bit RGB PNG out (the alpha of a video frame is always opaque and is
// dropped), every row filtered with "Sub" and deflated with zlib's run-length
// strategy (after the filter a flat area is a run of zeros; on a video's
// noisy pixels it is faster than zlib's fastest level and the file smaller).
// Lossless: a reader gets back exactly the RGB samples given.
//
// The rows are cut into horizontal slices deflated on parallel threads. Every
// slice but the last ends with a sync flush (a byte-aligned, non-final empty
// stored block) and the last one ends the stream, so the slices joined after
// the zlib header form one valid zlib stream; its Adler-32 is combined from
// the slices' own sums. One IDAT chunk holds the stream; no ancillary chunks.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/result.h"

namespace vellicor {

// The PNG file bytes of `width` x `height` RGBA pixels (rows packed top to
// bottom), deflated in at most `threads` slices at once (at least one; never
// more slices than rows). Fails with "empty image" for a zero side and with
// "pixel data does not match the size" when `rgba` is not width x height x 4
// bytes; with zlib's message should deflate fail.
Result<std::string, std::string> encode_frame_png(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                                  std::uint32_t height, unsigned threads);

}  // namespace vellicor
