/*
 * Makes the compressed copy in one pass: check the paths, measure the source, decode it, narrow it
 * if asked, encode it, replace the output file and measure that. Each step returns its own error
 * at once, so later steps can rely on the earlier ones. The output folder is created before
 * encoding, so a failed encode can leave a new folder but no file. Sizes come from the file system
 * before and after, not from the buffers.
 */
#include "commands/compress/image_compress.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "image/image_file.h"
#include "image/jpeg_encode.h"
#include "image/png_encode.h"
#include "image/resize.h"
#include "image/webp_encode.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

enum class OutputFormat { Jpeg, Png, WebP };

OutputFormat output_format(const std::string& format) {
  if (format == "jpg" || format == "jpeg") return OutputFormat::Jpeg;
  if (format == "png") return OutputFormat::Png;
  return OutputFormat::WebP;
}

const char* extension_of(OutputFormat format) {
  switch (format) {
    case OutputFormat::Jpeg:
      return "jpg";
    case OutputFormat::Png:
      return "png";
    case OutputFormat::WebP:
      return "webp";
  }
  return "webp";
}

Result<std::string, std::string> encode(const Image& image, OutputFormat format, int quality) {
  switch (format) {
    case OutputFormat::Jpeg:
      return encode_jpeg(image, quality);
    case OutputFormat::Png:
      return encode_png_fast(image);
    case OutputFormat::WebP:
      return encode_webp_lossless(image);
  }
  return encode_webp_lossless(image);
}

std::string stem_of(const fs::path& path) {
  const std::string stem = path.stem().native();
  // The stem goes into the JSON reply as well as the file name, and JSON text must be valid
  // Unicode. "a.b.png" gives "a.b".
  return !stem.empty() && is_valid_utf8(stem) ? stem : "image";
}

// The image resampled to fit inside max_width x round(H * max_width / W)
// when it is wider than a max_width other than 0; else unchanged.
Image narrowed(Image image, std::uint32_t max_width) {
  // An image already narrow enough is returned as it is, so nothing is ever enlarged.
  if (max_width == 0 || max_width >= image.width) return image;
  // Computed in double, so height times max_width cannot wrap as an integer. A 4000 x 3000 image
  // with max_width 1000 gives 3000 * 1000 / 4000 = 750, a box of 1000 x 750.
  const double height = std::round(static_cast<double>(image.height) * max_width / image.width);
  const ImageSize size = fit_within(image.width, image.height, max_width, static_cast<std::uint32_t>(height));
  return resize_lanczos3(image, size.width, size.height);
}

}  // namespace

Result<json> compress_image(const ImageCompressRequest& request) {
  // c_str() ends at the first NUL byte, so without this check the system calls would act on a
  // shorter, different path.
  if (has_nul_byte(request.path)) return nul_path_error("COMPRESS.READ_FAILED", "path", request.path);
  if (has_nul_byte(request.out_dir)) return nul_path_error("DIR.CREATE_FAILED", "path", request.out_dir);
  struct stat st {};
  if (::stat(request.path.c_str(), &st) != 0)
    return app_error_with_path("COMPRESS.READ_FAILED", os_error_text(errno), request.path);
  // Copied out now because st is reused for the output file below.
  const std::uint64_t original = static_cast<std::uint64_t>(st.st_size);

  auto decoded = decode_image_file(request.path);
  if (!decoded.ok())
    return app_error_with_path("COMPRESS.READ_FAILED", "无法读取图片: " + decoded.error(), request.path);
  const Image image = narrowed(std::move(decoded).value(), request.max_width);

  const OutputFormat format = output_format(request.format);
  const std::string stem = stem_of(request.path);
  const std::string out_path = path_text(fs::path(request.out_dir) / (stem + "_c." + extension_of(format)));
  if (auto made = create_dirs(request.out_dir); !made.ok())
    return os_failure("DIR.CREATE_FAILED", made.error(), "path", request.out_dir);

  auto bytes = encode(image, format, request.quality);
  if (!bytes.ok()) return app_error_new("UNKNOWN", bytes.error());
  if (auto written = replace_file(out_path, *bytes); !written.ok())
    return os_failure("COMPRESS.WRITE_FAILED", written.error(), "path", out_path);

  // Measures the file actually on disk; a failure here is reported although the copy has already
  // been written.
  if (::stat(out_path.c_str(), &st) != 0) return app_error_new("UNKNOWN", os_error_text(errno));
  const std::uint64_t compressed = static_cast<std::uint64_t>(st.st_size);
  // From 1000 to 250 bytes gives 75; a copy that grew to 1200 gives -20. The test for 0 avoids
  // dividing by an empty source's size.
  const double saved =
      original > 0 ? (1.0 - static_cast<double>(compressed) / static_cast<double>(original)) * 100.0 : 0.0;
  return json{{"name", stem},
              {"out_path", out_path},
              {"original_bytes", original},
              {"compressed_bytes", compressed},
              {"saved_percent", saved}};
}

}  // namespace vellicor
