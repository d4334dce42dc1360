// compress_image: a smaller copy of one image file, optionally narrowed,
// encoded as JPEG, PNG or lossless WebP into a folder.
#pragma once

#include <cstdint>
#include <string>

#include "app/result.h"

namespace vellicor {

struct ImageCompressRequest {
  std::string path;             // the source image; only read
  std::string format;           // "jpg"/"jpeg": JPEG; "png": PNG; anything else: lossless WebP (exact, case-sensitive)
  int quality = 0;              // JPEG only; clamped to 1..100
  std::uint32_t max_width = 0;  // 0: keep the size
  std::string out_dir;
};

// ImageCompressResult {name, out_path, original_bytes, compressed_bytes,
// saved_percent} of the copy written to out_dir/"{stem}_c.{ext}", ext "jpg",
// "png" or "webp" by the format. stem is the source's file stem (its name
// without the last extension) when that is valid UTF-8, else "image".
//
// The image is decoded by its extension. When 0 < max_width < W it is
// resampled with Lanczos3 to fit inside max_width x round(H * max_width /
// W). JPEG: 8-bit RGB, alpha dropped (not composited), encode_jpeg at
// quality; PNG: encode_png_fast (RGBA); WebP: encode_webp_lossless. The
// encoded bytes replace the output file through a fresh temporary sibling
// renamed over it (replace_file), so a file or symbolic link of the output
// name is replaced, never written through, and the source is never changed.
// saved_percent = (1 - compressed / original) * 100, 0 for an empty source.
//
// Failures:
//   COMPRESS.READ_FAILED, system error text, {"path": path}: size of path
//   COMPRESS.READ_FAILED, "无法读取图片: {e}", {"path": path}: reading or decoding
//   DIR.CREATE_FAILED, system error text, {"path": out_dir}
//   UNKNOWN, the encoder's message: encoding (nothing is written)
//   COMPRESS.WRITE_FAILED, system error text, {"path": out_path}: writing
//     the output (nothing of it is left behind)
//   UNKNOWN, system error text: the size of the written file
Result<json> compress_image(const ImageCompressRequest& request);

}  // namespace vellicor
