// WebP decoding through libwebp (the first frame of an animation is not
// decoded: libwebp's simple API refuses animated files).
#include <webp/decode.h>

#include "image/codecs.h"

namespace vellicor::codecs {

// Reads the header first, so that the size can be refused before the pixel buffer is allocated,
// then lets libwebp decode straight into that buffer.
Result<Image, std::string> decode_webp(Bytes data, const DecodeLimit& limit) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data.data(), data.size(), &features) != VP8_STATUS_OK)
    return err(std::string("not a WebP image"));
  if (auto refused = limit.refusal(static_cast<std::uint64_t>(features.width),
                                   static_cast<std::uint64_t>(features.height), features.has_alpha ? 4 : 3))
    return err(*refused);
  Image image;
  image.width = static_cast<std::uint32_t>(features.width);
  image.height = static_cast<std::uint32_t>(features.height);
  // The layout follows the alpha flag, and the decoder chosen below must match it: both use four
  // bytes a pixel with alpha and three without.
  image.layout = features.has_alpha ? ColorLayout::Rgba : ColorLayout::Rgb;
  image.pixels.resize(image.row_bytes() * image.height);
  const int stride = static_cast<int>(image.row_bytes());
  // The stride equals the row size, so rows lie back to back; libwebp checks the buffer size it is
  // given and answers null on failure.
  std::uint8_t* done =
      features.has_alpha
          ? WebPDecodeRGBAInto(data.data(), data.size(), image.pixels.data(), image.pixels.size(), stride)
          : WebPDecodeRGBInto(data.data(), data.size(), image.pixels.data(), image.pixels.size(), stride);
  if (!done) return err(std::string("damaged WebP image"));
  return image;
}

}  // namespace vellicor::codecs
