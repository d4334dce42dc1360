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
//
// FramePngEncoder encodes while the pixels still arrive: each slice starts on
// a thread of its own as soon as all of its rows are there, so that a frame
// received over a slow connection is mostly encoded when its last row comes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/result.h"

namespace vellicor {

class FramePngEncoder {
 public:
  struct Slice;

  // The encoder of `width` x `height` RGBA pixels that will be written to
  // `rgba` (width x height x 4 bytes, kept alive and unchanged until
  // finish), cut into `slices` slices (at least one; never more than rows).
  FramePngEncoder(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, unsigned slices);
  ~FramePngEncoder();
  FramePngEncoder(const FramePngEncoder&) = delete;
  FramePngEncoder& operator=(const FramePngEncoder&) = delete;

  // The first `rows` rows are complete: every slice lying within them that
  // has not started yet starts encoding.
  void rows_ready(std::uint32_t rows);

  // Starts what has not started, waits for every slice and answers the PNG
  // file bytes; zlib's message should deflate fail.
  Result<std::string, std::string> finish();

 private:
  const std::uint8_t* rgba_;
  std::uint32_t width_;
  std::uint32_t height_;
  std::vector<std::uint32_t> first_;  // first row of each slice, and the height at the end
  std::vector<Slice> slices_;
  std::vector<std::jthread> running_;
  std::size_t started_ = 0;
};

// The PNG file bytes of `width` x `height` RGBA pixels (rows packed top to
// bottom), deflated in at most `threads` slices at once (at least one; never
// more slices than rows). Fails with "empty image" for a zero side and with
// "pixel data does not match the size" when `rgba` is not width x height x 4
// bytes; with zlib's message should deflate fail.
Result<std::string, std::string> encode_frame_png(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                                  std::uint32_t height, unsigned threads);

}  // namespace vellicor
