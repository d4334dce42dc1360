// libjpeg reports errors through a long jump out of the encoder; every object
// with a destructor that is live across it (the output buffer, the row) is
// declared before setjmp and only released afterwards.
#include "image/jpeg_encode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "image/canvas_srgb_profile.h"
#include "image/jpeg_errors.h"

namespace vellicor {
namespace {

// Row y of the image as RGB into out (width * 3 bytes).
void rgb_row(const Image& image, std::uint32_t y, std::uint8_t* out) {
  const std::uint8_t* in = image.pixels.data() + image.row_bytes() * y;
  const int ch = image.channels();
  for (std::uint32_t x = 0; x < image.width; ++x, in += ch, out += 3) {
    if (image.layout == ColorLayout::Gray || image.layout == ColorLayout::GrayAlpha) {
      out[0] = out[1] = out[2] = in[0];
    } else {
      out[0] = in[0], out[1] = in[1], out[2] = in[2];
    }
  }
}

// The APP2 segment's payload: the ICC tag, the chunk's number and the count of chunks (one), then
// the profile.
std::vector<JOCTET> icc_segment(const std::uint8_t* profile, std::size_t size) {
  static constexpr char kTag[] = "ICC_PROFILE";
  std::vector<JOCTET> out(kTag, kTag + sizeof kTag);
  out.push_back(1);
  out.push_back(1);
  out.insert(out.end(), profile, profile + size);
  return out;
}

enum class JpegStyle { Core, Canvas };

Result<std::string, std::string> encode_styled(const Image& image, int quality, JpegStyle style) {
  if (image.width == 0 || image.height == 0) return err(std::string("empty image"));
  jpeg_compress_struct cinfo;
  JpegErrors errors;
  cinfo.err = errors.attach();
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<std::uint8_t> row(std::size_t{image.width} * 3);
  const std::vector<JOCTET> icc = style == JpegStyle::Canvas
                                      ? icc_segment(kCanvasSrgbProfile.data(), kCanvasSrgbProfile.size())
                                      : std::vector<JOCTET>();
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return err(std::string(errors.message));
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = image.width;
  cinfo.image_height = image.height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  if (style == JpegStyle::Core) {
    for (int c = 0; c < cinfo.num_components; ++c) {
      cinfo.comp_info[c].h_samp_factor = 1;
      cinfo.comp_info[c].v_samp_factor = 1;
    }
  }
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  if (style == JpegStyle::Canvas) {
    jpeg_write_marker(&cinfo, JPEG_APP0 + 2, icc.data(), static_cast<unsigned>(icc.size()));
  }
  while (cinfo.next_scanline < cinfo.image_height) {
    rgb_row(image, cinfo.next_scanline, row.data());
    JSAMPROW target = row.data();
    jpeg_write_scanlines(&cinfo, &target, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

}  // namespace

Result<std::string, std::string> encode_jpeg(const Image& image, int quality) {
  return encode_styled(image, quality, JpegStyle::Core);
}

Result<std::string, std::string> encode_canvas_jpeg(const Image& image, int quality) {
  return encode_styled(image, quality, JpegStyle::Canvas);
}

}  // namespace vellicor
