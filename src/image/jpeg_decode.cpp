// JPEG decoding through libjpeg-turbo; library errors come back through a
// long jump out of the decoder, so no C++ object with a destructor is live
// between setjmp and the end of decoding except the output vector, which is
// owned outside the jump.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "image/codecs.h"
#include "image/jpeg_errors.h"

namespace vellicor::codecs {
namespace {

// Adobe's CMYK JPEGs store inverted samples; others plain ones.
void cmyk_to_rgb(const std::uint8_t* in, std::uint8_t* out, std::uint32_t width, bool inverted) {
  for (std::uint32_t x = 0; x < width; ++x, in += 4, out += 3) {
    for (int c = 0; c < 3; ++c) {
      unsigned v = inverted ? in[c] : 255u - in[c];
      unsigned k = inverted ? in[3] : 255u - in[3];
      out[c] = static_cast<std::uint8_t>((v * k + 127) / 255);
    }
  }
}

}  // namespace

Result<Image, std::string> decode_jpeg(Bytes data, const DecodeLimit& limit, unsigned denom) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  cinfo.err = errors.attach();
  Image image;
  std::vector<std::uint8_t> cmyk_row;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return err(std::string(errors.message));
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  const bool multiple_scans = jpeg_has_multiple_scans(&cinfo);
  bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  cinfo.out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_RGB;
  cinfo.scale_num = 1;
  cinfo.scale_denom = denom;
  jpeg_calc_output_dimensions(&cinfo);
  if (auto refused = limit.refusal(cinfo.output_width, cinfo.output_height, gray ? 1 : 3)) {
    jpeg_destroy_decompress(&cinfo);
    return err(*refused);
  }
  image.width = cinfo.output_width;
  image.height = cinfo.output_height;
  image.layout = gray ? ColorLayout::Gray : ColorLayout::Rgb;
  image.pixels.resize(image.row_bytes() * image.height);
  if (cmyk) cmyk_row.resize(std::size_t{image.width} * 4);
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    std::uint8_t* row = image.pixels.data() + image.row_bytes() * cinfo.output_scanline;
    JSAMPROW target = cmyk ? cmyk_row.data() : row;
    jpeg_read_scanlines(&cinfo, &target, 1);
    if (cmyk) cmyk_to_rgb(cmyk_row.data(), row, image.width, cinfo.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  if (errors.lost_data(multiple_scans)) return err(std::string(errors.data_lost));
  return image;
}

}  // namespace vellicor::codecs
