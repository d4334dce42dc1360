// TIFF decoding through libtiff, reading from memory: the first directory
// through TIFFReadRGBAImageOriented, kept as grey, RGB or RGBA by its
// samples per pixel, with straight (not premultiplied) alpha.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "image/codecs.h"

namespace vellicor::codecs {
namespace {

struct Reader {
  Bytes data;
  toff_t pos = 0;
};

// Copies what is left when fewer than size bytes remain: with 10 bytes of data and pos 8, a
// request for 4 yields 2 and the next one 0. The check against the end comes first because a seek
// may leave pos beyond it, where the unsigned subtraction would wrap.
tsize_t read_proc(thandle_t h, tdata_t buf, tsize_t size) {
  auto* r = static_cast<Reader*>(h);
  if (r->pos >= r->data.size()) return 0;
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), r->data.size() - r->pos);
  std::memcpy(buf, r->data.data() + r->pos, n);
  r->pos += n;
  return static_cast<tsize_t>(n);
}
tsize_t write_proc(thandle_t, tdata_t, tsize_t) { return 0; }
// toff_t is unsigned, so a backward offset arrives wrapped and the addition brings it round again:
// -8 from the end of 100 bytes gives 92. A position past the end is accepted here and reads as end
// of file.
toff_t seek_proc(thandle_t h, toff_t off, int whence) {
  auto* r = static_cast<Reader*>(h);
  if (whence == SEEK_CUR) off += r->pos;
  else if (whence == SEEK_END) off += r->data.size();
  r->pos = off;
  return off;
}
int close_proc(thandle_t) { return 0; }
toff_t size_proc(thandle_t h) { return static_cast<Reader*>(h)->data.size(); }
// Answering 0 tells libtiff that there is no mapping, which leaves read_proc as the way to the
// data.
int map_proc(thandle_t, tdata_t*, toff_t*) { return 0; }
void unmap_proc(thandle_t, tdata_t, toff_t) {}

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};

}  // namespace

Result<Image, std::string> decode_tiff(Bytes data, const DecodeLimit& limit) {
  // Both handlers are process-wide settings of libtiff; null silences its messages, so a failure
  // is reported through the returned text alone.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  // Declared before tif so that it is destroyed after it: TIFFClose still calls back with this
  // address.
  Reader reader{data};
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpen("memory", "rm", &reader, read_proc, write_proc, seek_proc,
                                                       close_proc, size_proc, map_proc, unmap_proc));
  if (!tif) return err(std::string("not a TIFF image"));
  // TIFFGetField leaves its variable untouched when the tag is absent, so a missing side stays 0.
  std::uint32_t width = 0, height = 0;
  std::uint16_t samples = 1;
  TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  // The sides come straight from the file, so the limit is asked before anything is allocated for
  // them. It is given 4 because a raster pixel takes four bytes whatever layout the image ends up
  // with.
  if (auto refused = limit.refusal(width, height, 4)) return err(*refused);
  // Widened before multiplying: 70000 x 70000 is 4,900,000,000, which does not fit 32 bits.
  std::vector<std::uint32_t> raster(std::size_t{width} * height);
  // Stop at the first strip or tile that does not read: a picture is never
  // handed out with part of it left blank.
  if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1))
    return err(std::string("damaged TIFF image"));
  Image image;
  image.width = width;
  image.height = height;
  image.layout = samples == 1   ? ColorLayout::Gray
                 : samples == 2 ? ColorLayout::GrayAlpha
                 : samples == 3 ? ColorLayout::Rgb
                                : ColorLayout::Rgba;
  image.pixels.resize(image.row_bytes() * height);
  std::uint8_t* out = image.pixels.data();
  // The raster was requested with its origin at the top left, so one forward walk fills the rows
  // in order. Each case below must write exactly as many bytes as its layout has channels, or
  // every later pixel shifts.
  for (std::uint32_t px : raster) {
    std::uint8_t r = TIFFGetR(px), g = TIFFGetG(px), b = TIFFGetB(px);
    const std::uint8_t a = TIFFGetA(px);
    if (a != 0 && a != 255) {  // libtiff hands out premultiplied samples
      // Divides by alpha with rounding: v = 64 and a = 128 give (16320 + 64) / 128 = 128. A sample
      // larger than its alpha would exceed 255 and is clamped; alpha 0 is kept out by the
      // condition above, as it would divide by zero.
      auto straight = [a](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, (v * 255 + a / 2) / a)); };
      r = straight(r), g = straight(g), b = straight(b);
    }
    switch (image.layout) {
      case ColorLayout::Gray:
        *out++ = r;
        break;
      case ColorLayout::GrayAlpha:
        *out++ = r;
        *out++ = a;
        break;
      case ColorLayout::Rgb:
        *out++ = r;
        *out++ = g;
        *out++ = b;
        break;
      case ColorLayout::Rgba:
        *out++ = r;
        *out++ = g;
        *out++ = b;
        *out++ = a;
        break;
    }
  }
  return image;
}

}  // namespace vellicor::codecs
