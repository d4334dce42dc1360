/*
 * Turns an image into WebP file bytes held in a string. The pixels are converted to RGBA and
 * imported into a libwebp picture, whose writer callback appends each piece of output to the
 * string while the encoder runs. The picture owns memory of libwebp and is freed on each path
 * after the import, with its error code read beforehand. Failures come back as a fixed prefix
 * followed by the text for libwebp's code.
 */
#include "image/webp_encode.h"

#include <webp/encode.h>

#include "image/pixel_convert.h"

namespace vellicor {
namespace {

const char* encoding_error_text(WebPEncodingError error) {
  switch (error) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
      return "out of memory";
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
      return "out of memory for the bitstream";
    case VP8_ENC_ERROR_NULL_PARAMETER:
      return "null parameter";
    case VP8_ENC_ERROR_INVALID_CONFIGURATION:
      return "invalid configuration";
    case VP8_ENC_ERROR_BAD_DIMENSION:
      return "bad dimension";
    case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
      return "partition 0 overflow";
    case VP8_ENC_ERROR_PARTITION_OVERFLOW:
      return "partition overflow";
    case VP8_ENC_ERROR_BAD_WRITE:
      return "bad write";
    case VP8_ENC_ERROR_FILE_TOO_BIG:
      return "file too big";
    case VP8_ENC_ERROR_USER_ABORT:
      return "user abort";
    default:
      return "unknown error";
  }
}

// Called by libwebp for each finished piece of output; custom_ptr must point to the receiving
// string for the whole encode. Returning 1 lets encoding go on, while 0 would abort it.
int append_bytes(const std::uint8_t* data, std::size_t size, const WebPPicture* picture) {
  static_cast<std::string*>(picture->custom_ptr)->append(reinterpret_cast<const char*>(data), size);
  return 1;
}

std::string failure(WebPEncodingError error) {
  return std::string("WebP encoding failed: ") + encoding_error_text(error);
}

}  // namespace

Result<std::string, std::string> encode_webp_lossless(const Image& image) {
  // Checked before the sides are narrowed to int and before the RGBA copy is made.
  if (image.width == 0 || image.height == 0 || image.width > WEBP_MAX_DIMENSION || image.height > WEBP_MAX_DIMENSION)
    return err(failure(VP8_ENC_ERROR_BAD_DIMENSION));
  const Image rgba = convert_layout(image, ColorLayout::Rgba);
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return err(std::string("WebP encoder version mismatch"));
  config.lossless = 1;
  config.exact = 1;
  // Must be set before the import: otherwise libwebp would convert the samples to YUV there and
  // lose exact values.
  picture.use_argb = 1;
  picture.width = static_cast<int>(rgba.width);
  picture.height = static_cast<int>(rgba.height);
  if (!WebPPictureImportRGBA(&picture, rgba.pixels.data(), static_cast<int>(rgba.row_bytes()))) {
    WebPEncodingError error = picture.error_code;
    WebPPictureFree(&picture);
    // VP8_ENC_OK would read as "unknown error", so an import failing without a code is reported as
    // lack of memory.
    return err(failure(error == VP8_ENC_OK ? VP8_ENC_ERROR_OUT_OF_MEMORY : error));
  }
  std::string out;
  picture.writer = append_bytes;
  picture.custom_ptr = &out;
  const bool encoded = WebPEncode(&config, &picture) != 0;
  const WebPEncodingError error = picture.error_code;
  WebPPictureFree(&picture);
  if (!encoded) return err(failure(error));
  return out;
}

}  // namespace vellicor
